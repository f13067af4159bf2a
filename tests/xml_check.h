#pragma once
// A small XML reader for checking the chart: it parses the document into
// elements and refuses what is not well-formed (unbalanced or crossed tags,
// unquoted or repeated attributes, a stray '<' or '&', an unknown entity,
// more than one root element).

#include <cctype>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace football {

struct XmlElement {
  std::string name;
  std::map<std::string, std::string> attributes;
  std::vector<std::unique_ptr<XmlElement>> children;
  std::string text;  // the character data directly inside, entities decoded

  // Every element below this one, depth first, with the given name.
  void find_all(std::string_view wanted, std::vector<const XmlElement*>& found) const {
    for (const auto& child : children) {
      if (child->name == wanted) found.push_back(child.get());
      child->find_all(wanted, found);
    }
  }
  std::vector<const XmlElement*> all(std::string_view wanted) const {
    std::vector<const XmlElement*> found;
    find_all(wanted, found);
    return found;
  }
  std::string attribute(const std::string& key) const {
    const auto it = attributes.find(key);
    return it == attributes.end() ? std::string() : it->second;
  }
};

class XmlReader {
 public:
  // The text must outlive the reader.
  explicit XmlReader(std::string_view text) : text_(text) {}

  // The root element, or nullopt with `error()` saying what is wrong.
  std::unique_ptr<XmlElement> parse() {
    skip_prolog();
    auto root = element();
    if (!root) return nullptr;
    skip_space();
    if (at_ != text_.size()) return fail("content after the root element");
    return root;
  }
  const std::string& error() const { return error_; }

 private:
  std::nullptr_t fail(const std::string& why) {
    if (error_.empty()) error_ = why + " at byte " + std::to_string(at_);
    return nullptr;
  }
  bool starts(std::string_view s) const { return text_.substr(at_, s.size()) == s; }
  void skip_space() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
  }
  void skip_prolog() {
    skip_space();
    if (starts("<?xml")) {
      const auto end = text_.find("?>", at_);
      at_ = end == std::string_view::npos ? text_.size() : end + 2;
    }
    skip_space();
  }
  static bool name_char(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':' ||
           c == '.';
  }
  std::string name() {
    const std::size_t start = at_;
    while (at_ < text_.size() && name_char(text_[at_])) ++at_;
    return std::string(text_.substr(start, at_ - start));
  }
  // Character data up to the next '<' (or the closing quote), entities decoded.
  std::optional<std::string> characters(char stop) {
    std::string out;
    while (at_ < text_.size() && text_[at_] != stop) {
      const char c = text_[at_];
      if (c == '<') return std::nullopt;
      if (c == '&') {
        const auto end = text_.find(';', at_);
        if (end == std::string_view::npos) return std::nullopt;
        const std::string_view entity = text_.substr(at_ + 1, end - at_ - 1);
        static const std::map<std::string_view, char> known = {
            {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
        const auto it = known.find(entity);
        if (it == known.end()) return std::nullopt;
        out += it->second;
        at_ = end + 1;
        continue;
      }
      out += c;
      ++at_;
    }
    return out;
  }
  std::unique_ptr<XmlElement> element() {
    if (!starts("<")) return fail("expected an element");
    ++at_;
    auto e = std::make_unique<XmlElement>();
    e->name = name();
    if (e->name.empty()) return fail("element without a name");
    for (;;) {
      skip_space();
      if (starts("/>")) {
        at_ += 2;
        return e;
      }
      if (starts(">")) {
        ++at_;
        break;
      }
      const std::string key = name();
      if (key.empty() || !starts("=\"")) return fail("bad attribute in <" + e->name + ">");
      at_ += 2;
      auto value = characters('"');
      if (!value || at_ >= text_.size()) return fail("bad attribute value");
      ++at_;
      if (!e->attributes.emplace(key, *value).second) return fail("repeated attribute " + key);
    }
    for (;;) {
      auto text = characters('<');
      if (!text) return fail("bad character data in <" + e->name + ">");
      e->text += *text;
      if (at_ >= text_.size()) return fail("unclosed <" + e->name + ">");
      if (starts("</")) {
        at_ += 2;
        if (name() != e->name || !starts(">")) return fail("crossed tags in <" + e->name + ">");
        ++at_;
        return e;
      }
      auto child = element();
      if (!child) return nullptr;
      e->children.push_back(std::move(child));
    }
  }

  std::string_view text_;
  std::size_t at_ = 0;
  std::string error_;
};

// A page or drawing read back whole: its text, its root element, or why
// it is not well-formed.
struct Document {
  std::string text;
  std::unique_ptr<XmlElement> root;
  std::string error;
};

inline Document read(std::string text) {
  Document d;
  d.text = std::move(text);
  // The page's doctype line is HTML's, not XML's; the rest must be XML.
  std::string_view body = d.text;
  if (body.starts_with("<!DOCTYPE html>")) body.remove_prefix(body.find('\n') + 1);
  XmlReader reader(body);
  d.root = reader.parse();
  d.error = reader.error();
  return d;
}

// The element whose id is `id`, depth first; nullptr where none is.
inline const XmlElement* by_id(const XmlElement& root, std::string_view id) {
  if (root.attribute("id") == id) return &root;
  for (const auto& child : root.children) {
    if (const XmlElement* found = by_id(*child, id)) return found;
  }
  return nullptr;
}

// Every character of the element, its children's included.
inline std::string all_text(const XmlElement& e) {
  std::string out = e.text;
  for (const auto& child : e.children) out += all_text(*child);
  return out;
}

}  // namespace football
