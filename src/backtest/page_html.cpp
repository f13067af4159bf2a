/*
 * Builds the page by appending markup to one string, Html::s. Text for the reader goes through
 * element, which escapes it, while tags, attributes and finished SVG go through raw as they are.
 * Some helpers write a closed piece, such as a figure, and others leave tags open for the caller
 * to fill and close. The order of calls is therefore the order of the page, and nothing here
 * checks that the tags balance.
 */
#include "backtest/page_html.h"

#include <string>

#include "text/xml_text.h"

namespace football::page {

// The header declares this extern, which lets other files link to a const that would otherwise be
// private to this one. Order matters in the sheet: the .cards rules have equal weight, so the
// later one wins. At 500px both media queries match, and the 560px one, coming last, gives 2
// columns. No rule may hold a closing bracket straight before a double quote, which would end the
// raw string.
const char* const kStyle = R"(
*{box-sizing:border-box}
html{background:#f3f4f6}
body{margin:0;background:#f3f4f6;color:#1f2933;font:15px/1.5 system-ui,-apple-system,"Segoe UI",Roboto,"Helvetica Neue",Arial,sans-serif;-webkit-text-size-adjust:100%}
main{max-width:1200px;margin:0 auto;padding:28px 20px 40px}
header h1{font-size:28px;line-height:1.2;margin:0 0 6px;letter-spacing:-0.01em}
.lede{color:#52606d;margin:0;max-width:70ch}
.inputs{margin:10px 0 0;display:grid;grid-template-columns:auto minmax(0,1fr);gap:1px 12px;font-size:13px;color:#52606d}
.inputs dt{font-weight:600}
.inputs dd{margin:0;overflow-wrap:anywhere}
section{margin-top:32px}
h2{font-size:19px;margin:0 0 4px}
h3{font-size:15px;margin:0 0 6px}
.intro{color:#52606d;margin:0 0 12px;font-size:14px;max-width:80ch}
.cards{display:grid;grid-template-columns:repeat(6,minmax(0,1fr));gap:12px;margin-top:20px}
@media (max-width:1040px){.cards{grid-template-columns:repeat(3,minmax(0,1fr))}}
@media (max-width:560px){.cards{grid-template-columns:repeat(2,minmax(0,1fr))}}
.card{background:#fff;border:1px solid #e4e7eb;border-radius:10px;padding:12px 14px;min-width:0}
.label{font-size:12px;text-transform:uppercase;letter-spacing:0.05em;color:#616e7c}
.value{font-size:26px;font-weight:650;line-height:1.3;font-variant-numeric:tabular-nums}
.note{font-size:13px;color:#52606d}
.params{margin:6px 0 0;display:grid;grid-template-columns:1fr auto;gap:1px 8px;font-size:13px;white-space:nowrap}
.params dt{color:#52606d}
.params dd{margin:0;font-weight:600;text-align:right;font-variant-numeric:tabular-nums}
.row{display:flex;flex-wrap:wrap;gap:16px;align-items:flex-start}
.wide{flex:3 1 460px;min-width:0}
.narrow{flex:2 1 320px;min-width:0}
figure{margin:0;background:#fff;border:1px solid #e4e7eb;border-radius:10px;padding:12px;min-width:0}
figure svg{display:block;width:100%;height:auto;max-width:100%}
figcaption{font-size:13px;color:#52606d;margin-top:8px}
.square{max-width:520px;margin:0 auto}
.panels{display:grid;grid-template-columns:repeat(auto-fill,minmax(300px,1fr));gap:12px}
.panels figure{padding:8px}
.table-wrap{background:#fff;border:1px solid #e4e7eb;border-radius:10px;overflow-x:auto;max-width:100%}
table{border-collapse:collapse;width:100%;font-size:14px;font-variant-numeric:tabular-nums}
th,td{padding:6px 10px;text-align:right;border-bottom:1px solid #eef0f2;white-space:nowrap}
th:first-child,td:first-child{text-align:left}
thead th{background:#f8f9fb;color:#3e4c59;font-weight:600;font-size:13px;white-space:normal;vertical-align:bottom}
tbody tr:nth-child(even){background:#fbfcfd}
thead td{background:#f8f9fb}
thead th[colspan]{text-align:center;border-bottom:1px solid #e4e7eb}
tfoot td{font-weight:650;border-top:2px solid #cbd2d9;border-bottom:0}
.tables{display:flex;flex-direction:column;gap:16px}
.tables .table-wrap{padding:10px 6px 4px}
.tables .table-wrap h3{padding:0 8px}
.tables table{font-size:13px}
.tables th,.tables td{padding:4px 8px}
.tables .note{margin:6px 8px 4px}
details.table-wrap{padding:8px 6px 4px}
details summary{padding:0 8px 6px;font-size:14px;font-weight:600;cursor:pointer}
.rolling{margin-top:20px}
.rolling td[colspan]{text-align:center;color:#52606d}
.ranks{background:#fff;border:1px solid #e4e7eb;border-radius:10px;padding:12px 16px;font-size:14px}
.ranks p{margin:0}
footer{margin-top:36px;color:#7b8794;font-size:13px}
)";

// Escapes the content but writes the tag and the attributes as given, so a caller must quote and
// escape attribute values itself. Markup passed as content would show as text; nested elements
// have to be put together with raw.
void Html::element(std::string_view tag, std::string_view content, std::string_view attributes) {
  s += "<";
  s += tag;
  if (!attributes.empty()) {
    s += ' ';
    s += attributes;
  }
  s += ">" + xml_escaped(content) + "</";
  s += tag;
  s += ">";
}

void figure(Html& h, std::string_view attributes, const Chart& c, std::string_view caption) {
  h.raw("<figure ");
  h.raw(attributes);
  h.raw(">\n");
  h.raw(chart_svg(c, true));
  // An empty caption leaves out the figcaption, as for the panels of ratings_section.
  if (!caption.empty()) h.element("figcaption", caption);
  h.raw("</figure>\n");
}

// The inner div carries the 520px limit, so the chart stops growing while the figure's frame still
// fills its column. The caption comes after that div and is written even when empty.
void square_figure(Html& h, std::string_view attributes, const Chart& c, std::string_view caption) {
  h.raw("<figure ");
  h.raw(attributes);
  h.raw("><div class=\"square\">\n");
  h.raw(chart_svg(c, true));
  h.raw("</div>");
  h.element("figcaption", caption);
  h.raw("</figure>\n");
}

// The id goes in unescaped, so it must be fit for an attribute as it stands; the title and the
// intro are escaped.
void section_head(Html& h, std::string_view id, std::string_view title, std::string_view intro) {
  h.raw("<section id=\"");
  h.raw(id);
  h.raw("\">\n");
  h.element("h2", title);
  h.element("p", intro, "class=\"intro\"");
}

// Leaves both the table and its body open: the caller appends the rows and then closes the two, as
// ranking_table does.
void table_head(Html& h, std::initializer_list<std::string_view> columns) {
  h.raw("<table>\n<thead><tr>");
  for (const std::string_view column : columns) h.element("th", column, "scope=\"col\"");
  h.raw("</tr></thead>\n<tbody>\n");
}

}  // namespace football::page
