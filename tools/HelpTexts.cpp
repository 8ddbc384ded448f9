/*
 * Composes the German help pages from fixed sentences and from figures read out of the game's rule
 * tables, so costs, unlocks and limits follow those tables. BuildingHelp gathers one building's
 * origin, work, unlocks and page controls through the small text helpers above it; the other page
 * functions cover keys, the build menu, placing and trading. Helpers that have nothing to say
 * return an empty string or list, and their callers leave out the sentence or section. The
 * functions keep no state between calls, so pages can be built in any order.
 */
#include "tools/HelpTexts.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "shell/BuildingPageButtons.h"
#include "shell/InfoPages.h"
#include "shell/MainForm.h"
#include "shell/TrainingPanel.h"
#include "simulation/BuildingBonus.h"
#include "simulation/Production.h"
#include "simulation/SectorInfluence.h"
#include "simulation/Unlocks.h"
#include "tools/SampleSprites.h"
#include "world/FoundedBuildings.h"
#include "world/NewGameTables.h"
#include "world/Placement.h"
#include "world/TextTables.h"
#include "world/Training.h"
#include "world/WorldTypes.h"

namespace tools {

namespace {

// The type indexes the name table directly, so callers must rule out -1 and other values outside
// the table first.
std::string BuildingName(int32_t type) { return std::string(BuildingTypeNames[size_t(type)]); }
std::string PersonName(int32_t type) { return std::string(FigureTypeNames[size_t(type)]); }

// `last` replaces `between` before the final part: A, B, C with ", " and " und " gives "A, B und
// C". A single part comes back unchanged, and no parts give an empty string.
std::string JoinWords(const std::vector<std::string>& parts, std::string_view between, std::string_view last) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += i + 1 == parts.size() ? last : between;
    out += parts[i];
  }
  return out;
}

// A sentence begins with a capital (the texts are ASCII at their start).
std::string Capitalised(std::string text) {
  // Only a to z is changed. A text that starts with a digit, such as "3 × ...", or with a byte of
  // an umlaut stays as it is.
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = char(text[0] - 'a' + 'A');
  return text;
}

// The build menu's groups by their number, as its bar names them.
constexpr std::array<const char*, 5> GroupNames = {"Staat", "Handel", "Industrie", "Militär", "Religion"};

// ---- Unlocks -------------------------------------------------------------------------------

// What a milestone asks, as the help says it.
std::string ConditionText(const TMilestoneCondition& c) {
  // The result is a fragment without a full stop, because callers set it after "frei ab:" or
  // before a colon. An empty result means the rule is not to be mentioned.
  switch (c.Test) {
    case TMilestoneTest::FirstBuilding:
      return "Ihr erstes Gebäude";
    case TMilestoneTest::MarktRemembered:
      return "";  // the Markt offered again: the next rule says it for the player
    case TMilestoneTest::NoMarkt:
      return BuildingName(c.Type) + ", solange kein Markt steht";
    case TMilestoneTest::Count:
      // A count of one is shown as the bare name, a count of three as "3 × " and the name.
      return c.AtLeast > 1 ? std::to_string(c.AtLeast) + " × " + BuildingName(c.Type) : BuildingName(c.Type);
    case TMilestoneTest::Wealth:
      return "mehr als " + std::to_string(c.Money) + " Taler und " + std::to_string(c.Inhabitants) + " Einwohner";
  }
  return "";
}

// What unlocks an item (a building to build or a person to train), or "" for nothing.
std::string UnlockedBy(bool training, int32_t type) {
  // Several rules may unlock the same item, and each is a separate way to get it, hence the "oder"
  // in the joined text.
  std::vector<std::string> ways;
  for (const TMilestoneRule& rule : MilestoneRules())
    for (const TUnlockedItem& item : rule.Unlocks)
      if (item.Training == training && item.Type == type) {
        const std::string way = ConditionText(rule.When);
        // Skips rules that ConditionText keeps silent about, and wording already listed, so that
        // two rules with the same text do not read as two alternatives.
        if (!way.empty() && std::find(ways.begin(), ways.end(), way) == ways.end()) ways.push_back(way);
      }
  return JoinWords(ways, ", ", " oder ");
}

// What a building of the type unlocks, one paragraph per rule that asks for it.
std::vector<std::string> UnlocksOf(int32_t type) {
  std::vector<std::string> out;
  for (const TMilestoneRule& rule : MilestoneRules()) {
    const TMilestoneCondition& c = rule.When;
    // Only these two tests are about a building named in c.Type; the rule's other conditions do
    // not belong on a single building's page.
    const bool asks = (c.Test == TMilestoneTest::Count || c.Test == TMilestoneTest::NoMarkt) && c.Type == type;
    if (!asks) continue;
    std::vector<std::string> build, train;
    // One rule can unlock both buildings and persons; they go into separate lists as each gets its
    // own verb below.
    for (const TUnlockedItem& item : rule.Unlocks)
      (item.Training ? train : build).push_back(item.Training ? PersonName(item.Type) : BuildingName(item.Type));
    // With AtLeast 3, buildings X and Y and person Z, the paragraph reads "Ab 3 × name: bauen: X
    // und Y; ausbilden: Z." With AtLeast 1 the prefix is left out, and Capitalised turns the start
    // into "Bauen:".
    std::string text = c.AtLeast > 1 ? "Ab " + std::to_string(c.AtLeast) + " × " + BuildingName(type) + ": " : "";
    // Replaces any count prefix, since this rule depends on the Markt being absent and not on a
    // number of buildings.
    if (c.Test == TMilestoneTest::NoMarkt) text = "Solange kein Markt steht: ";
    if (!build.empty()) text += "bauen: " + JoinWords(build, ", ", " und ");
    if (!build.empty() && !train.empty()) text += "; ";
    if (!train.empty()) text += "ausbilden: " + JoinWords(train, ", ", " und ");
    out.push_back(Capitalised(text + "."));
  }
  return out;
}

// ---- Founding and training -------------------------------------------------------------------

int32_t FounderOf(int32_t type) {
  // Searches the person-to-building mapping backwards. Should two persons found the same type, the
  // lower person number wins; -1 tells BuildingHelp that the building comes from the build menu.
  for (int32_t k = 0; k <= LastPersonType; ++k)
    if (FoundedBuildingType(k) == type) return k;
  return -1;
}

// The building page a person type's training button stands on, -1 for none.
int32_t TrainingPageOf(int32_t person) {
  // Goes from person to button name and from there to the form's layout, so the help follows the
  // place where the button really stands. The parent is compared too, because only controls
  // directly on that notebook have a page number that stands for a building.
  const char* button = TrainingButtonName(person);
  if (button == nullptr) return -1;
  for (const TControlLayout& c : MainFormControls)
    if (std::string_view(c.name) == button && std::string_view(c.parent) == "AAGebaeudeNoteBook") return c.page;
  return -1;
}

// Relies on notebook page numbers being the same as building type numbers. The persons keep the
// order of the training button table.
std::vector<int32_t> TrainedAt(int32_t type) {
  std::vector<int32_t> persons;
  for (const TTrainingButton& b : TrainingButtonTable)
    if (TrainingPageOf(b.Type) == type) persons.push_back(b.Type);
  return persons;
}

// Builds the line in a fixed order: cost and duration, then weapons if some are taken, then the
// unlocking conditions. The full stop is added last because either ending may close the sentence.
std::string TrainingLine(int32_t person) {
  std::string line = PersonName(person) + ": " + std::to_string(TrainingCostTable[size_t(person)]) + " Taler, Dauer " +
                     std::to_string(TrainingTime(person));
  const TTrainingButton* b = TrainingButtonOfType(person);
  // Taken and needed are different figures: the first is used up, the second must be in store
  // before training can start. A person without a table entry, or one that takes none, gets no
  // weapons clause.
  if (b != nullptr && b->WeaponsTaken > 0)
    line += ", " + std::to_string(b->WeaponsTaken) + " Waffen (ab " + std::to_string(b->WeaponsNeeded) + " auf Lager)";
  const std::string by = UnlockedBy(true, person);
  line += by.empty() ? "." : "; frei ab: " + by + ".";
  return line;
}

// ---- Production ------------------------------------------------------------------------------

// The month in which the fields yield most.
std::string BestMonth() {
  // Months count from 0 to 11. The comparison is strict, so of several equally good months the
  // earliest is named.
  int32_t best = 0;
  for (int32_t m = 1; m < 12; ++m)
    if (SeasonFactorOf(m) > SeasonFactorOf(best)) best = m;
  return std::string(MonthNames[size_t(best)]);
}

// One sentence pattern per kind of production, filled with the rule's own numbers. The kind None
// gives an empty string; BuildingHelp tests for it before calling.
std::string ProductionText(const TProductionRule& r) {
  const std::string good = HelpGoodName(r.Good);
  switch (r.Kind) {
    case TProductionKind::Field:
      return "Erzeugt " + good +
             " auf dem Boden, auf dem es steht: je fruchtbarer, desto mehr, und je nach Monat (am meisten im " +
             BestMonth() + ").";
    case TProductionKind::Pasture:
      return "Erzeugt " + good + " aus dem Land, auf dem es steht: je fruchtbarer der Boden, desto mehr.";
    // The text prints one less than MineReach: with a value of 5 it would say up to 4 fields.
    case TProductionKind::Mine:
      return "Fördert " + good + " aus einem " + good + "-Vorkommen bis " + std::to_string(MineReach - 1) +
             " Felder um das Haus; ohne Vorkommen in der Nähe fördert es nichts.";
    case TProductionKind::Processing:
      // Divisor and Cap describe what is made, the fixed 10 what is used up. The 10 is literal
      // text, so a change of consumption has to be repeated here, whereas the reserve comes from
      // its constant.
      return "Macht " + good + " aus " + HelpGoodName(r.Input) + ": je " + std::to_string(r.Divisor) + " " +
             HelpGoodName(r.Input) + " auf Lager eine Einheit je Stufe, höchstens " + std::to_string(r.Cap) +
             ". Verbraucht 10 " + HelpGoodName(r.Input) + " je Stufe, solange mehr als " +
             std::to_string(ProcessingReserve) + " da sind.";
    case TProductionKind::Pottery:
      return "Macht " + good + " aus " + HelpGoodName(r.Input) + ": verbraucht 1 " + HelpGoodName(r.Input) +
             " je Stufe, solange mehr als " + std::to_string(PotteryReserve) + " da sind.";
    case TProductionKind::Service:
      // Service has no input good: here the Divisor counts inhabitants, not stock.
      return "Erzeugt " + good + " aus der Zahl Ihrer Einwohner: je " + std::to_string(r.Divisor) +
             " Einwohner eine Einheit je Stufe, höchstens " + std::to_string(r.Cap) + ".";
    case TProductionKind::None:
      break;
  }
  return "";
}

// What most often keeps a building of the rule from producing.
std::string IdleCause(const TProductionRule& r) {
  // Returns a phrase without capital or full stop, because BuildingHelp puts it inside brackets
  // after "Förderung aus, ". A new production kind needs an entry here as well as in
  // ProductionText.
  switch (r.Kind) {
    case TProductionKind::Mine:
      return "kein Vorkommen in Reichweite";
    case TProductionKind::Processing:
      return "zu wenig " + HelpGoodName(r.Input) + " auf Lager";
    case TProductionKind::Service:
      return "zu wenige Einwohner";
    case TProductionKind::Field:
    case TProductionKind::Pasture:
      return "ausgelaugter Boden";
    case TProductionKind::Pottery:
      return "ein Brand, der nicht gelang";
    case TProductionKind::None:
      break;
  }
  return "";
}

std::string LevelText(const TProductionRule& r) {
  // Left without a full stop on purpose: the branches below either go on with a semicolon or close
  // the sentence.
  std::string text =
      "„Förderung“ schaltet aus, wenig, mittel, voll und wieder aus. Zweimal im Monat kommt Menge × Stufe ins Lager";
  switch (r.Kind) {
    case TProductionKind::Field:
    case TProductionKind::Pasture:
      return text + "; „aus“ lässt den Boden sich erholen, „mittel“ und „voll“ laugen ihn aus.";
    case TProductionKind::Mine:
      return text + "; je höher die Stufe, desto schneller erschöpft sich das Vorkommen.";
    // Kinds that use up neither soil nor a deposit end after the general sentence.
    default:
      return text + ".";
  }
}

std::string StorageText(int32_t type) {
  // There are three outcomes: a building that enlarges a store, one that makes a good without
  // enlarging a store, and one that does neither and gets no text.
  const TStorageBonus bonus = StorageBonusOf(type);
  const int32_t made = ProducedGood(type);
  const std::string limit = std::to_string(FreeStockLimit);
  if (bonus.Good == NoGood) {
    if (made == NoGood) return "";
    // The limit appears twice because it is both the threshold and the amount the stock is cut
    // down to.
    return "Vergrößert kein Lager: ein Vorrat an " + HelpGoodName(made) + " über " + limit + " wird auf " + limit +
           " gekürzt.";
  }
  // The good that is stored is taken from the bonus and not from what the building makes, as the
  // two need not be the same.
  const std::string good = HelpGoodName(bonus.Good);
  return "Lager: " + std::to_string(bonus.Amount) + " " + good + " je " + BuildingName(type) + ". Ein Vorrat an " + good +
         " über " + limit + " wird am 7. und 24. jedes Monats auf die Summe Ihrer Lager gekürzt, aber nie unter " + limit +
         "; ein Klick auf das Haus sagt in der Statuszeile, wenn es so weit ist.";
}

// ---- The pages' controls ---------------------------------------------------------------------

struct TControlHelp {
  // The building whose page holds the control. Several rows may share a type; they are shown in
  // table order, so the order of rows is the order of paragraphs.
  int32_t Type;
  // The control's name. ControlText compares two of these names literally, so renaming one of them
  // in the table means renaming it there as well.
  const char* Control;
  // The finished paragraph, or "" where ControlText computes it. An empty text on a row
  // ControlText does not know would give an empty paragraph.
  const char* Text;
};

// The buttons of the pages that are not a producer's standard page.
constexpr TControlHelp PageControls[] = {
    {btHaupthaus, "gv04steuer", ""},  // TaxText()
    {btHaupthaus, "hauptbeliebtheit",
     "„Beliebtheit“ zeigt Ihr Ansehen; sinkt es zu tief, ist das Spiel verloren, ebenso ohne Haupthaus und Prinz."},
    {btHaupthaus, "gv04sonderabgabe", "Die Stufe der Sonderabgabe wählen; „Erheben“ treibt sie einmal ein."},
    {btBuergerhaus, "buergerhausfoerdergelder",
     "„Fördergeld“ kostet im Monat Stufe × Einwohner ÷ 10 Taler und stärkt die Gemeinde im Sektor; ist sie stark "
     "genug, gehört ein freier Sektor Ihnen."},
    {btGasthaus, "Bestand13", "Kugeln: „Getränke“ zeigt Ihren Vorrat an Bier und Wein, „Steuersatz“ die Alkoholsteuer, "
     "„Besucher“ den Andrang."},
    {btGasthaus, "alkoholsteuerimgae", "„Alkoholsteuer“: Stufe 1 und 2 bringen jeden Monat Geld, Stufe 3 nichts."},
    {btKloster, "Kugelimageblau14", "Die Kugel „Lager“ (blau) zeigt Ihren Vorrat an Bier."},
    {btKloster, "Anzahldermoencheimage",
     "Die Zahl zeigt, wie viele Priester noch ausgebildet werden können; sie wächst mit Ihren Einwohnern."},
    {btKloster, "Krankenfplegeimage", "„Krankenpflege“ der Mönche in vier Stufen."},
    {btKirche, "KircheImage15", ""},  // ChurchText()
    {btBibliothek, "Buchimage16", "Kugeln: „Lager“ (blau) zeigt Ihren Vorrat an Büchern, „Bücher“, wie gut Ihre Einwohner damit versorgt sind."},
    {btBibliothek, "buecherimage", "„Bücher“ in vier Stufen."},
    {btTheater, "Besucher18", "Kugeln: „Lager“ und „Besucher“ des Theaters."},
    {btTheater, "Theathervorstellungen", "„Vorstellungen“ in vier Stufen."},
    {btTheater, "Theathersonder", "„Sondervorst.“ in vier Stufen."},
    {btBadehaus, "Besucher20", "Die Kugel „Besucher“ zeigt den Andrang."},
    {btBadehaus, "Preis20", "„Eintritt“ in vier Stufen."},
    {btBadehaus, "oeffnungsdauer20", "„Öffnungszeit“ in vier Stufen."},
    {btHandelszentrum, "HandelszentrumImage22",
     "Die zehn Felder der Handelsverträge: ein leeres Feld bietet einen neuen Vertrag an, ein belegtes wählt ihn für "
     "„Vertrag kündigen“; „Subventionen“ stützt die Erzeugung einer Ware (kostet jeden Monat)."},
    {btMarkt, "Zollimage", "„Zoll“ (niedrig bis sehr hoch) auf den Handel über Ihren Markt."},
    {btKrankenhaus, "Kugelimagerotgruen25", "Kugeln: „Lager“ (blau) der Sanitätswaren, „Pflege“ der Kranken."},
    {btKrankenhaus, "krankenkurse", "„Kurse“: 30, 60 oder 90 Taler im Monat für die Gesundheit Ihrer Leute."},
    {btKrankenhaus, "Krankenforschung", "„Forschung“: 30, 60 oder 90 Taler im Monat für die Gesundheit Ihrer Leute."},
    {btErfinderhuette, "Kugelimagerotgruen26", "„Erfindungen“ und die Säule „Fortschritt“ zeigen, wie weit die Forschung ist."},
    {btErfinderhuette, "technikstand", "„Forschung“ in vier Stufen: treibt die Erfindungen voran."},
    {btKathedrale, "Tribute", "„Tribut“: zahlt jeden Monat 500, 1000 oder 2000 Taler an den Berater; ohne Tribut sinkt Ihr Ansehen, mit "
     "dem höchsten steigt es."},
    {btKathedrale, "ratschlagimage27", "„Ratschlag“ fragt den Berater (kostet Geld)."},
    {btKathedrale, "hilfeimage27", "„Hilfe erbitten“ bittet um Hilfe (kostet Geld)."},
    {btHafen, "HafenImage28", "„Einkauf“ zeigt, was die Schiffe bringen, „Verkauf“, was sie suchen."},
    {btSicherheitshaus, "SicherheitshausImage29", "Die Berater K, W, KA und S um Rat fragen."},
    {btKanonenstellung, "kanonenpower", "„Reichweite“ (kurz bis sehr weit) der Kanone."},
    {btWachturm, "Powerimage38", "„Reichweite“ (kurz bis sehr weit) des Turms."},
    {btArena, "besucher39", "Die Kugel „Besucher“ zeigt den Andrang."},
    {btArena, "vorstellungen39", "„Spiele“: 1, 2 oder 3 im Monat."},
    {btArena, "sondervorstellung39", "„Sonderspiele“ in vier Stufen."},
};

// A control's paragraph; the tax and the church rows say what a click costs, from the rules' own figures.
std::string ControlText(const TControlHelp& h) {
  // Recognised by the control's name alone; the row's own Text is not used for the two computed
  // paragraphs.
  if (std::string_view(h.Control) == "gv04steuer") {
    constexpr int32_t StepMs = 80;  // one simulation step
    // Converts steps to seconds, rounded to the nearest: 110 steps are 8800 ms, plus 500 gives
    // 9300 and so 9 seconds. Without the 500 the division would cut it to 8.
    const int32_t seconds = (TaxLockFree * StepMs + 500) / 1000;
    return "„Steuern“ (keine, niedrig, mittel, hoch): ein Klick stellt eine Stufe höher (rechts: tiefer). Danach "
           "bleibt die Steuer etwa " + std::to_string(seconds) + " Sekunden fest (die Statuszeile sagt "
           "„Die Steuern sind im Moment nicht änderbar“); nur gleich nach dem Klick geht es weiter. Wählen Sie die "
           "Stufe in einem Zug: hohe Steuern bringen Geld, kosten aber Ansehen und Einwohner.";
  }
  if (std::string_view(h.Control) == "KircheImage15") {
    // The position in this list is the row number handed to ChurchInfluence, so the words must
    // stay in the order of the page's rows.
    static const char* const rows[] = {"Lehre", "Hilfe", "Mission", "Pflege"};
    std::string fees;
    int32_t most = 0;
    for (int32_t row = 0; row < 4; ++row) {
      fees += std::string(row == 0 ? "" : ", ") + rows[row] + " ";
      // Level 0 is "aus" and is left out. The three fees are joined with slashes, so a row reads
      // like "Lehre 10/20/30".
      for (int32_t level = 1; level <= 3; ++level) {
        const int32_t fee = ChurchInfluence(0, row, level).Fee;
        fees += (level == 1 ? "" : "/") + std::to_string(fee);
        // Adds up the highest fee of each row for one payment. The text doubles it because the
        // fees fall due twice a month: highest fees of 10, 20, 30 and 40 make 100, shown as 200.
        if (level == 3) most += fee;
      }
    }
    return "Lehre, Hilfe, Mission und Pflege (die Zeilen) je in vier Stufen (die Spalten: aus, 1, 2, 3); ein Klick in "
           "die Zeile wählt die Stufe, für alle Ihre Kirchen. Sie stärken die Gemeinde im Sektor der Kirche und kosten "
           "je Kirche am 9. und am 21. jedes Monats: " + fees + " Taler; alles auf Stufe 3 kostet je Kirche " +
           std::to_string(2 * most) + " Taler im Monat.";
  }
  return h.Text;
}

// The gauges and words of the standard page of a producer or a store.
std::string GaugeText(int32_t type) {
  // The reservoir's gauges have other meanings than those of a goods store, so it needs its own
  // sentence although StandardPage counts it in.
  if (type == btWasserreservoir) return "Kugeln: „Vorrat“ (blau), „Zulauf“ (grün/rot), „Verbrauch“ (gelb).";
  return "Kugeln: „Lager“ (blau) zeigt, wie voll Ihr Lager ist; „Bilanz“ grün: mehr da, als Ihre Einwohner brauchen, "
         "rot: Mangel; „Arbeiter“ (gelb). „Preis“ ist der Marktpreis.";
}

// These three types have the standard page whatever their production rule says. Beyond them a
// building needs a rule, and Service is excluded because such buildings have pages of their own,
// explained through PageControls.
bool StandardPage(int32_t type) {
  for (int32_t t : {btKornlager, btWindmuehle, btWasserreservoir})
    if (t == type) return true;
  const TProductionRule r = ProductionRuleOf(type);
  return r.Kind != TProductionKind::None && r.Kind != TProductionKind::Service;
}

}  // namespace

std::string HelpGoodName(int32_t good) {
  // Numbers outside the table give an empty name instead of an access past its end, so callers
  // that need a word in the sentence must check the good first.
  if (good < 0 || good >= GoodsCount) return "";
  std::string name(GoodsNames[size_t(good)]);
  // Turns the spelling of the goods table into umlauts for display, for example "Gemuese" into
  // "Gemüse". Each pair is replaced once, at its first place in the name; a second occurrence
  // would stay.
  for (const auto& [from, to] : {std::pair<std::string_view, std::string_view>{"ue", "ü"}, {"ae", "ä"}}) {
    const size_t at = name.find(from);
    if (at != std::string::npos) name.replace(at, from.size(), to);
  }
  return name;
}

// Lists the control names in the order BuildingHelp explains them; a type without rows in
// PageControls gives an empty list.
std::vector<std::string> ExplainedPageControls(int32_t type) {
  std::vector<std::string> names;
  for (const TControlHelp& h : PageControls)
    if (h.Type == type) names.emplace_back(h.Control);
  return names;
}

THelpPage BuildingHelp(int32_t type) {
  THelpPage page;
  page.Title = BuildingName(type);
  // `type` is used as an index here and in BuildingName without a check, so it must be a valid
  // building type.
  const TBuildingCost cost = BuildingCostTable[size_t(type)];
  const int32_t founder = FounderOf(type);

  THelpSection origin{"So kommen Sie dazu", {}};
  // A building is either founded by a person or bought from the build menu. A founder therefore
  // means free of charge and no price sentence, while the other branch gives the group, the price
  // and the unlocking conditions.
  if (founder >= 0) {
    origin.Paragraphs.push_back("Gründet ein " + PersonName(founder) +
                                " dort, wo er steht: Figur wählen, zweimal „Gebäude gründen“ (kostenlos).");
    // Asks for what unlocks the founder's training, not the building, since the person is what the
    // player has to obtain.
    const std::string by = UnlockedBy(true, founder);
    const int32_t at = TrainingPageOf(founder);
    // -1 means that no building page carries a training button for this person, so the text says
    // that the only one is the one from the start of the game.
    if (at >= 0)
      origin.Paragraphs.push_back(PersonName(founder) + ": Ausbildung im " + BuildingName(at) +
                                  (by.empty() ? "." : ", frei ab: " + by + "."));
    else
      origin.Paragraphs.push_back("Der " + PersonName(founder) + " wird nicht ausgebildet: nur der vom Spielbeginn.");
  } else {
    const uint8_t group = SampleGroup(type);
    std::string text = "Im Baumenü";
    // A group number beyond the five names is skipped, and the sentence then goes straight on to
    // the price.
    if (group < GroupNames.size()) text += std::string(", Gruppe „") + GroupNames[group] + "“";
    text += ": " + std::to_string(cost.Cost) + " Taler.";
    const std::string by = UnlockedBy(false, type);
    if (!by.empty()) text += " Frei ab: " + by + ".";
    origin.Paragraphs.push_back(text);
  }
  // This and the upkeep below apply to both origins, so they stand after the branch.
  if (BuildsOutsideOwnSector(type))
    origin.Paragraphs.push_back(type == btHafen ? "Steht im Wasser, auch außerhalb Ihres Sektors."
                                                : "Darf auch außerhalb Ihres Sektors stehen.");
  std::string upkeep = "Unterhalt: " + std::to_string(cost.Upkeep) + " Taler im Monat.";
  if (IsSingleBuilding(type))
    upkeep += " Nur eines je Spieler: es verlässt das Baumenü, sobald es steht.";
  origin.Paragraphs.push_back(upkeep);
  page.Sections.push_back(origin);

  // Fetched once and used again further down, where the page's controls are explained.
  const TProductionRule rule = ProductionRuleOf(type);
  THelpSection work{"Was es tut", {}};
  if (rule.Kind != TProductionKind::None) {
    work.Paragraphs.push_back(ProductionText(rule));
    // Shares its condition with the production text: a building without a rule produces nothing,
    // so the sign over the house needs no explanation.
    work.Paragraphs.push_back("Ein „!“ über dem Haus: es erzeugt zur Zeit nichts. Ein Klick auf das Haus sagt in der "
                              "Statuszeile, warum (Förderung aus, " + IdleCause(rule) + ").");
  }
  if (const std::string storage = StorageText(type); !storage.empty()) work.Paragraphs.push_back(storage);
  // Fallback for a standard page that would otherwise have no explanation. It needs a valid
  // PageGood, as the sentence names that good.
  if (work.Paragraphs.empty() && StandardPage(type) && PageGood(type) >= 0)
    work.Paragraphs.push_back("Erzeugt und lagert selbst nichts; die Seite zeigt Ihr " + HelpGoodName(PageGood(type)) + ".");
  const std::vector<int32_t> trained = TrainedAt(type);
  if (!trained.empty()) {
    // Heads the training lines below and is added only when there is at least one, so it never
    // stands alone.
    work.Paragraphs.push_back("Bildet aus (links klicken; rechts bricht ab, die halben Kosten kommen zurück):");
    for (int32_t person : trained) work.Paragraphs.push_back(TrainingLine(person));
  }
  // A building that neither produces, stores nor trains gets no such section, which avoids a
  // heading with nothing under it.
  if (!work.Paragraphs.empty()) page.Sections.push_back(work);

  if (std::vector<std::string> unlocks = UnlocksOf(type); !unlocks.empty())
    page.Sections.push_back({"Schaltet frei", unlocks});

  THelpSection buttons{"Die Seite", {}};
  if (StandardPage(type)) buttons.Paragraphs.push_back(GaugeText(type));
  // The two stores are left out even if they have a production rule, so their pages do not
  // describe the levels of "Förderung".
  if (rule.Kind != TProductionKind::None && type != btKornlager && type != btWindmuehle)
    buttons.Paragraphs.push_back(LevelText(rule));
  // Comes after the general paragraphs, so what is special to this page follows what it has in
  // common with others.
  for (const TControlHelp& h : PageControls)
    if (h.Type == type) buttons.Paragraphs.push_back(ControlText(h));
  // The two stores are named one by one because their pages explain trading by the goods picture
  // even where ProducedGood gives nothing.
  if (ProducedGood(type) != NoGood || type == btKornlager || type == btWindmuehle)
    buttons.Paragraphs.push_back("Das Warenbild: links klicken kaufen, rechts verkaufen (mit einem Markt).");
  // Added without a condition, so this section has at least one paragraph for every building and
  // needs no test for being empty.
  buttons.Paragraphs.push_back("Abriss: zweimal kurz nacheinander klicken.");
  page.Sections.push_back(buttons);
  return page;
}

THelpPage KeyHelp() {
  THelpPage page;
  page.Title = "Hilfe";
  page.Sections.push_back(
      {"Tasten",
       {"B Baumenü · S Statistik · I Info, weiter mit I · 1 … 0 zu Ihren Häusern",
        "F9 Übersichtskarte · K kleine Karte · P Pause · M Musik · Tab Befehlszeile",
        "F5/F6 Spieltempo · F7/F8 Bildlauf · F10 Details · H Hilfe, Esc zurück zum Spiel"}});
  // Collected from the same mapping that FounderOf searches, so a newly founded building appears
  // here by itself. Persons that found nothing are left out.
  std::vector<std::string> founders;
  for (int32_t k = 0; k <= LastPersonType; ++k)
    // A pair keeps to one line: no-break spaces around the arrow.
    if (const int32_t t = FoundedBuildingType(k); t >= 0)
      founders.push_back(PersonName(k) + "\u00a0→\u00a0" + BuildingName(t));
  // The founder pairs are joined with commas throughout, without "und", because they form a list
  // and not a sentence. The paragraph about the Kundschafter stands apart, as that person marks
  // deposits instead.
  page.Sections.push_back(
      {"Spielfigur",
       {"Wählen: auf die Figur klicken oder einen Rahmen um mehrere ziehen; ein Klick auf die Karte schickt sie hin.",
        "Gründen: eine Figur wählen, dann „Gebäude gründen“ zweimal klicken: der erste Klick zeigt das Haus, der "
        "zweite baut es dort, wo die Figur steht (das Haus beginnt zwei Felder links von ihr). Die Figur wird zum Haus.",
        JoinWords(founders, ", ", ", ") + ".",
        "Ein " + PersonName(ftKundschafter) +
            " zeigt statt dessen die Vorkommen: ein Klick auf Kohle, Gold, Erz, Ton, Stein oder Zinn markiert es dort, "
            "wo er steht.",
        "„Entlassen“ zweimal klicken entlässt die gewählten Figuren."}});
  page.Sections.push_back(
      {"Statistik",
       {"Eigene und freie Sektoren, Einnahmen und Ausgaben, Einwohner +/- und die Spieldauer; die Säulen, hier wie in "
        "der Auswertung am Ende: Volk (Haupthaus, Ausbildungshaus, Gasthaus, Theater …), Wirt. (Markt, Handel und "
        "Betriebe), Mil. (Wachen, Türme, Kanonen), Rel. (Kirchen, Kloster, Kathedrale) und Zeit (wächst jeden Monat)."}});
  return page;
}

THelpPage BuildMenuHelp() {
  THelpPage page;
  page.Title = "Bauen";
  page.Sections.push_back(
      {"",
       {"Wählen Sie unten eine Gruppe und oben ein Gebäude; Name und Preis stehen in der Statuszeile. Das Menü zeigt "
        "nur, was Sie schon bauen dürfen. Häuser, die eine Figur gründet (Bauernhof, Hütten, Bergwerke …), stehen "
        "nicht darin: sie stehen in der Hilfe der Spielfigur."}});
  // Goes through the rules in table order, one paragraph per rule, whereas UnlocksOf picks out
  // those of a single building.
  THelpSection unlocks{"Was wann frei wird", {}};
  for (const TMilestoneRule& rule : MilestoneRules()) {
    std::vector<std::string> build;
    // Persons are dropped: this page is about building, and training is explained on the pages of
    // the houses that train.
    for (const TUnlockedItem& item : rule.Unlocks)
      if (!item.Training) build.push_back(BuildingName(item.Type));
    const std::string when = ConditionText(rule.When);
    // Skips rules that unlock persons only and rules ConditionText has no words for; otherwise a
    // line would lack one side of its colon.
    if (build.empty() || when.empty()) continue;
    // A rule for three of a type that unlocks X and Y reads "3 × name: X, Y."
    unlocks.Paragraphs.push_back(Capitalised(when + ": " + JoinWords(build, ", ", ", ") + "."));
  }
  page.Sections.push_back(unlocks);
  return page;
}

THelpPage PlacingHelp() {
  // Asks the placement rule for each type instead of naming them in the text, so the sentence
  // below agrees with where a building may really be set.
  std::vector<std::string> outside;
  for (int32_t t = 0; t < BuildingTypeCount; ++t)
    if (BuildsOutsideOwnSector(t)) outside.push_back(BuildingName(t));
  THelpPage page;
  page.Title = "Bauen";
  page.Sections.push_back(
      {"",
       {"Klicken Sie auf die Karte, um das Gebäude zu setzen; ein Rechtsklick bricht ab.",
        "Gebaut wird nur im eigenen Sektor, auf freiem Land ohne Figuren; " + JoinWords(outside, ", ", " und ") +
            " auch außerhalb. Der " + BuildingName(btHafen) + " steht im Wasser.",
        "Rote Felder zeigen, wo nicht gebaut werden kann; die Statuszeile sagt, warum.",
        "Der Preis wird beim Setzen bezahlt; das Haus wird dann gebaut."}});
  return page;
}

// Entirely fixed text, unlike the building pages: the fractions, the minimum of 21 and the price
// factors are written out, so a change of the trading rules does not reach this page by itself.
THelpPage MarketHelp() {
  THelpPage page;
  page.Title = "Handel";
  page.Sections.push_back(
      {"Kaufen",
       {"Die neun Felder zeigen, was andere Spieler anbieten, hell Ihre eigenen Angebote. Zeigt der Mauszeiger auf "
        "ein Feld, stehen oben „Menge“, „Preis“ (je Stück) und „Gesamt“ (Menge × Preis).",
        "Ein Klick kauft das ganze Angebot für „Gesamt“: die Ware ist sofort in Ihrem Lager, das Geld sofort bezahlt. "
        "Ein Klick auf Ihr eigenes Angebot nimmt es ohne Kosten zurück (dafür zeigt „Gesamt“ 0).",
        "„billig“: das kleinste Gesamt zuerst; „knapp“: zuerst die Waren, die allen Spielern zusammen am meisten "
        "fehlen; „Bedarf“: zuerst, was Ihren Einwohnern fehlt, dann das kleinste Gesamt; „alle“: nach Ware. Ein "
        "zweiter Klick auf den gewählten Knopf blättert weiter (rechts zurück); die Zahl zeigt Seite/Seiten."}});
  // The worked figure for 250 Korn is 250 / 6 = 41.67, cut down to whole pieces. It must be
  // changed along with the 1/6 in the same paragraph.
  page.Sections.push_back(
      {"Verkaufen",
       {"„zum Verkauf“ zeigt Ihre Waren: ein Linksklick markiert eine Ware (ab 21 Stück auf Lager), ein Rechtsklick "
        "bietet sie allein an. „Anbieten“ stellt alle markierten Waren auf einmal aus; „Gesamt“ ist hier der Wert "
        "aller markierten Waren zusammen (0, solange keine markiert ist). Oben stehen der Marktpreis („Preis“) und "
        "Ihr Lager der Ware unter dem Mauszeiger.",
        "„Menge“ ist ein Teil dessen, was Sie in dem Augenblick auf Lager haben, in dem Sie anbieten: 1/6, 1/4, 7/10, "
        "alles, oder der Überschuss über den Bedarf aller Spieler. Bei 250 Korn bietet „Menge: 1/6“ also 41 Korn an.",
        "„Preis“ je Stück, vom Marktpreis: niedrig 2/7, günstig die Hälfte, mittel der Marktpreis, hoch das "
        "Anderthalbfache, Wucher 8/3; „Gesamt“ ist Menge × Preis.",
        "Was Sie anbieten, verlässt sofort Ihr Lager. Geld kommt erst, wenn ein anderer Spieler das ganze Angebot "
        "kauft: dann bekommen Sie „Gesamt“ auf einmal, und der Berater sagt es Ihnen. Bis dahin können Sie es auf "
        "der Einkaufsseite mit einem Klick zurücknehmen."}});
  return page;
}

}  // namespace tools
