#pragma once
// A made-up chain of three seasons, 2001 to 2003, for the backtest of many
// seasons: four teams, one of them renamed in 2002, and a fifth new in 2003;
// a neutral game, a tie, byes. Its home teams' record, game by game in
// 2001 and 2002 (one game a week but in 2001's week 2): a tie, two wins, a
// win, a loss.

#include <map>
#include <string>

namespace football {

inline std::map<std::string, std::string> made_up_chain() {
  return {
      {"TEAM2001.CSV",
       "team,conference,division,last_season\r\n"
       "Ants,East,East,\r\nBees,East,East,\r\nCats,West,West,\r\nDogs,West,West,\r\n"},
      {"SCHD2001.CSV",
       "week,home,away,site\r\n1,Ants,Bees,neutral\r\n2,Cats,Dogs,\r\n2,Bees,Ants,\r\n"},
      {"SCOR2001.CSV",
       "week,home,home_points,away,away_points\r\n"
       "1,Ants,10,Bees,10\r\n2,Cats,21,Dogs,7\r\n2,Bees,17,Ants,3\r\n"},
      {"TEAM2002.CSV",
       "team,conference,division,last_season\r\n"
       "Ants,East,East,Ants\r\nWasps,East,East,Bees\r\nCats,West,West,Cats\r\n"
       "Dogs,West,West,Dogs\r\n"},
      {"SCHD2002.CSV", "week,home,away,site\r\n1,Dogs,Ants,\r\n2,Wasps,Cats,\r\n"},
      {"SCOR2002.CSV",
       "week,home,home_points,away,away_points\r\n1,Dogs,24,Ants,20\r\n2,Wasps,13,Cats,14\r\n"},
      {"TEAM2003.CSV",
       "team,conference,division,last_season\r\n"
       "Ants,East,East,Ants\r\nWasps,East,East,Wasps\r\nElks,East,East,\r\n"
       "Cats,West,West,Cats\r\nDogs,West,West,Dogs\r\n"},
      {"SCHD2003.CSV", "week,home,away,site\r\n1,Elks,Ants,\r\n1,Cats,Dogs,\r\n2,Wasps,Elks,\r\n"},
      {"SCOR2003.CSV",
       "week,home,home_points,away,away_points\r\n"
       "1,Elks,10,Ants,3\r\n1,Cats,7,Dogs,9\r\n2,Wasps,20,Elks,6\r\n"},
  };
}

}  // namespace football
