#pragma once
// What the help pictures say, composed from the game's own tables (production,
// storage, unlocks, founding, training, costs, the pages' controls), so that the
// help cannot say other than the game does. One page per picture: a title and
// sections of paragraphs, German, in the system's voice.
#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct THelpSection {
  std::string Heading;                  // "" = none
  std::vector<std::string> Paragraphs;  // each wrapped to the picture's width
};

struct THelpPage {
  std::string Title;
  std::vector<THelpSection> Sections;
};

// The page of building type 0..39 ("HLPBAU" + two digits).
THelpPage BuildingHelp(int32_t type);
// The pages that are not a building's: the keys with the figure page and the
// statistics ("KEYHELP"), the build menu ("HLPBAUO1") and the placing of the
// building chosen there ("HLPBAUO2").
THelpPage KeyHelp();
THelpPage BuildMenuHelp();
THelpPage PlacingHelp();
// The market's pages ("HLPHANDL"): buying offers, offering goods, when money comes.
THelpPage MarketHelp();

// A good's name as the help writes it, with its umlauts ("Bücher").
std::string HelpGoodName(int32_t good);

// The controls of a building page whose use its help explains (level buttons and
// the page's other buttons), by building type: the help has a paragraph for each.
std::vector<std::string> ExplainedPageControls(int32_t type);

}  // namespace tools
