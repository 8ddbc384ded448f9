/*
 * Builds the German texts of the sample scenarios and writes them to SZtext.dat in the map folder.
 * A constant table holds one row of wording per goal. SampleScenarioTexts crosses it with the
 * seats: title, story and start note come from the scenario's row, goal lines and hint from the
 * row of the goal the seat itself has. The seat counts and goals come from the sample maps, so a
 * change there alters these texts too. Each description is gathered as a list of lines, measured
 * against the room it has, and only then copied into the set that is saved.
 */
#include "tools/SampleScenarioTexts.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "tools/SampleMaps.h"


namespace tools {

namespace {

// One row of the goal table, filled by position, so the order of these fields is the order of the
// strings in every row. Only Story, Hint and Start go through AddLines, so a '|' breaks the line
// in those alone; in a title or goal line it would stay as a character. Start may be left out and
// is then an empty text, not null. The table's size is fixed by ScenarioCount: a surplus row does
// not compile, but a lacking one would leave null pointers, which must not be turned into strings.
struct TGoalText {
  const char* Title;
  const char* Goal1;
  const char* Goal2;
  const char* Story;
  const char* Hint;
  const char* Start = "";  // what the map holds beyond the common start
};

// Goal n at index n - 1; each says what the goal's test counts. A '|' breaks a text
// too long for the starter's row onto the next line of the description.
constexpr TGoalText GoalTexts[sztext::ScenarioCount] = {
    {"Die Kornkammer", "Lagern Sie mehr als 1500 Korn.", "Genau 1500 reichen nicht.",
     "Nach dem langen Winter ist das Land hungrig.", "Bauernhöfe und Windmühlen füllen die Lager."},
    {"Baustoffe für das Land", "Lagern Sie je 1000 Korn, Ton", "und Holz.",
     "Das Reich will wachsen, doch es fehlt an allem.", "Tongruben und Holzfäller liefern das Nötige.",
     "Spieler 1 hat schon je 500 davon|und zwei Tongruben."},
    {"Eine wachsende Stadt", "Erreichen Sie 1500 Einwohner.", "Nahrung und Häuser halten sie.",
     "Siedler suchen ein neues Zuhause.", "Bei niedrigen Steuern wächst die Stadt rascher.",
     "Spieler 1 hat 1250 Einwohner,|Bauernhöfe und Ställe."},
    {"Neues Land", "Besitzen Sie 4 Sektoren.", "Kirchen gewinnen Land.",
     "Das Tal ist weit, doch Ihr Land ist klein.", "Die Kirchenseite stellt ihren Einfluss ein.",
     "Spieler 1 hat Kirchen in drei freien Sektoren."},
    {"Schmied und Jäger", "Lagern Sie 500 Schmiedewaren", "und 1000 Pelze.",
     "Der Nordhandel verlangt Werkzeug und Pelz.", "Schmieden brauchen Erz und Kohle,|Jäger freie Wälder."},
    {"Der vierte Fürst", "Vernichten Sie Spieler 4.", "Kein Haus, keine Figur bleibt.",
     "Der vierte Fürst bedroht Ihre Grenzen.", "Eroberer und Saboteure brechen seine Macht.",
     "Spieler 4 hat nur sein Haupthaus,|Spieler 1 zehn Eroberer."},
    {"Die Kathedrale", "Errichten Sie eine Kathedrale.", "Der Bau braucht viel Stein.",
     "Das Volk wünscht sich ein großes Gotteshaus.", "Steinbrüche und eine volle Kasse|machen den Bau möglich.",
     "Spieler 1 hat schon zwei Kirchen."},
    {"Die große Stadt", "Erreichen Sie 2000 Einwohner.", "Sorgen Sie für Wohlstand.",
     "Aus dem Dorf soll eine Stadt werden.", "Bei niedrigen Steuern wächst die Stadt rascher.",
     "Spieler 1 hat 1750 Einwohner,|Bauernhöfe und Ställe."},
    {"Ein Ort des Handels", "Bauen Sie ein Handelszentrum.", "Es öffnet den Fernhandel.",
     "Kaufleute suchen einen sicheren Handelsort.",
     "Ein Markt und gute Wege gehen|dem Handelszentrum voraus.",
     "Die anderen Fürsten haben nur 2000 Taler."},
    {"Goldrausch", "Betreiben Sie 6 Goldschürf-", "anlagen, die alle fördern.", "In den Bächen des Tals glitzert Gold.",
     "Goldsucher brauchen Goldfelder in der Nähe."},
    {"Das Tor zur See", "Bauen Sie einen Hafen.", "Er steht im Wasser am Ufer.",
     "Über dem Meer warten reiche Handelspartner.", "Ein Hafen lockt Schiffe mit fremden Waren an.",
     "Spieler 1 hat ein Theater; es öffnet den Hafen."},
    {"Der dritte Fürst", "Vernichten Sie Spieler 3.", "Kein Haus, keine Figur bleibt.",
     "Der dritte Fürst hat Ihnen den Krieg erklärt.", "Wachtürme schützen, Eroberer nehmen Land.",
     "Spieler 3 hat nur sein Haupthaus,|Spieler 1 zehn Eroberer."},
    {"Reicher als der Nachbar", "Werden Sie als Spieler 1", "reicher als Spieler 2.",
     "Zwei Häuser streiten um den Ruf des reichsten.", "Geld und alle Waren zum Marktpreis|zählen als Vermögen.",
     "Spieler 2 hat 150000 Taler, gibt sie aber aus."},
    {"Rüsten für den Krieg", "Lagern Sie 1000 Kohle, 500", "Waffen und 5000 Korn.",
     "Ein Krieg droht; das Reich muss bereit sein.", "Kohlegruben beliefern die Waffenmeistereien.",
     "Spieler 1 hat schon einen Teil davon,|Werkstätten und Lager."},
    {"Das weite Reich", "Besitzen Sie 8 Sektoren.", "Kirchen gewinnen Land.",
     "Ihr Ehrgeiz reicht über das ganze Tal.", "Jeder neue Sektor bringt Land für Felder|und Gruben.",
     "Spieler 1 hat Kirchen in sieben freien Sektoren."},
    {"Die Metropole", "Erreichen Sie 5000 Einwohner.", "Eine Stadt ohnegleichen.",
     "Der König wünscht eine Hauptstadt fürs Reich.", "Niedrige Steuern und volle Kornlager helfen.",
     "Spieler 1 hat 4750 Einwohner,|Bauernhöfe und Ställe."},
    {"Feste und Feiern", "Lagern Sie je 1000 Wein, Bier", "und Seide.", "Die Hochzeit des Prinzen steht bevor.",
     "Weingüter, Seidenplantagen und Brauer liefern.",
     "Spieler 1 hat schon je 500, ein Weingut,|2 Klöster und 2 Seidenplantagen."},
    {"Volle Lager", "Lagern Sie von jeder Ware", "mindestens 500 Stück.", "Ein reiches Land hat von allem genug.",
     "Holzfäller schlagen das fehlende Holz.",
     "Spieler 1 hat je 500 von jeder Ware,|Holz nur 200."},
    {"Im Verborgenen", "Bilden Sie 3 Saboteure aus.", "Das Ausbildungshaus hilft.",
     "Nicht jeder Sieg wird auf dem Feld errungen.", "Saboteure kosten viel, wirken aber im Stillen.",
     "Spieler 1 hat schon einen Saboteur."},
    {"Der zweite Fürst", "Vernichten Sie Spieler 2.", "Kein Haus, keine Figur bleibt.",
     "Ihr Nachbar will Ihr Land für sich.", "Kommen Sie ihm zuvor, bevor er stark wird.",
     "Spieler 2 hat nur sein Haupthaus,|Spieler 1 zehn Eroberer."},
    {"Brot und Spiele", "Bauen Sie Arena, Theater,", "Badehaus und Bibliothek.",
     "Das Volk will Unterhaltung und Bildung.", "Zufriedene Bürger zahlen ihre Steuern gern.",
     "Bei Spieler 1 stehen Arena, Theater,|Badehaus und Kathedrale."},
    {"Das gesunde Dorf", "Krankenhaus und Wasserreservoir", "bei unter 500 Einwohnern.",
     "Ein kleines Dorf soll das gesündeste werden.", "Hohe Steuern verkleinern das Dorf.",
     "Jeder hat 600 Einwohner, Spieler 1|zwei Kirchen, aber keinen Steinbrecher."},
    {"Die Töpferstadt", "Besitzen Sie mehr als", "100 Töpfereien.", "Ton gibt es in Hülle und Fülle.",
     "Töpfereien brauchen Ton aus den Tongruben."},
    {"Der erste Fürst", "Vernichten Sie Spieler 1.", "Kein Haus, keine Figur bleibt.",
     "Der älteste Fürst des Landes ist Ihr Feind.", "Seine Festungen sind stark: planen Sie gut.",
     "Spieler 2 hat nur sein Haupthaus,|Spieler 1 zehn Eroberer."},
    {"Der Schatz", "Sammeln Sie mehr als", "20000 Taler.", "Die Schatzkammer des Reiches ist leer.",
     "Steuern, Handel und Sparsamkeit|füllen die Kasse."},
    {"Tief im Berg", "Lagern Sie 2000 Erz.", "Erzbergwerke fördern es.", "Die Berge des Tals bergen reiche Erzadern.",
     "Erzwerker brauchen Erzfelder beim Bergwerk.",
     "Spieler 1 hat schon 500 Erz|und drei Erzbergwerke."},
    {"Mission im Umland", "Eine Kirche und 5 Bauernhöfe", "außerhalb Ihres Heimatsektors.",
     "Das Umland soll bestellt und bekehrt werden.", "Gleich wessen Häuser es sind:|sie zählen, wo sie stehen."},
    {"Dunkle Geschäfte", "Ein Handelszentrum und", "2 Schmuggler.", "Nicht jeder Handel geht über den Markt.",
     "Schmuggler bildet das Ausbildungshaus aus.",
     "Die anderen Fürsten haben nur 2000 Taler."},
    {"Der Preissturz", "Drücken Sie den Kornpreis", "unter 20 Taler.",
     "Die Kornhändler treiben die Preise in die Höhe.", "Viel Korn auf dem Markt lässt den Preis fallen."},
    {"Die Kathedrale im Osten", "Eine Kathedrale im Feld", "x 162-200, y 102-142.",
     "Im Osten soll ein Zeichen des Glaubens stehen.", "Eine Kirche im Tal gewinnt es mit der Zeit.",
     "Das Tal gehört niemandem.|Spieler 1 hat zwei Kirchen im Tal."},
    {"Ein Volk aller Berufe", "Haben Sie 21 der 22 Berufe", "in Ihrem Volk.",
     "Ein starkes Reich braucht|Menschen jeden Standes.", "Das Ausbildungshaus lehrt fast jeden Beruf."},
    {"Das große Fest", "Lagern Sie je 2000 Bier", "und Wein.", "Das Erntefest soll das größte aller Zeiten sein.",
     "Weinberge und Brauereien brauchen Zeit.",
     "Spieler 1 hat schon je 500,|6 Klöster und 3 Weingüter."},
    {"Das Goldmonopol", "Besitzen Sie 3 Goldschürf-", "anlagen, kein anderer eine.", "Wer das Gold hat, hat die Macht.",
     "Auch fremde Anlagen im Bau zählen gegen Sie.",
     "Die anderen haben nur ihr Haupthaus."},
    {"Ausdauer", "Halten Sie 38800 Runden", "durch.", "Das Land ist rau, und die Nachbarn sind stark.",
     "Verlieren Sie weder Geld noch Einwohner."},
    {"Handelsverträge", "Ein Hafen und 5 Handels-", "verträge mit anderen Fürsten.",
     "Frieden durch Handel ist das Gebot der Zeit.", "Das Handelszentrum schließt Verträge ab.",
     "Spieler 1 hat 800 Einwohner|und schon ein Theater."},
    {"Das Großreich", "Besitzen Sie 10 Sektoren.", "Kirchen gewinnen Land.", "Ein Reich von Küste zu Küste.",
     "Halten Sie, was Sie gewonnen haben.", "Spieler 1 hat Kirchen in neun freien Sektoren."},
    {"Herr der Felder", "Kein anderer Fürst darf einen", "Bauernhof besitzen.", "Wer die Felder hat, ernährt das Land.",
     "Nehmen Sie den anderen ihre Bauernhöfe.",
     "Die anderen haben nur Haupthaus und Hof,|Sie zehn Eroberer."},
    {"Die Gelehrtenstadt", "Eine Bibliothek bei weniger", "als 500 Einwohnern.",
     "Eine kleine Stadt der Gelehrten soll entstehen.", "Hohe Steuern verkleinern die Stadt.",
     "Jeder beginnt mit 600 Einwohnern,|Spieler 1 mit einer Kathedrale."},
    {"Das heilige Land", "Bauen Sie 2 Klöster, eine", "Kathedrale und 6 Kirchen.",
     "Das Tal soll ein Ort der Pilger werden.", "Priester füllen die Kirchen mit Leben.",
     "Spieler 1 hat 800 Einwohner, 2 Klöster,|4 Kirchen und ein Bürgerhaus."},
    {"Die Eroberung", "Vernichten Sie alle anderen", "Fürsten.", "Nur einer kann das Tal beherrschen.",
     "Erst die Wirtschaft sichern, dann angreifen.",
     "Die anderen haben nur ihr Haupthaus,|Sie 14 Eroberer."},
};

// The description's lines follow one another; an empty text takes no line.
void AddLines(std::vector<std::string>& lines, std::string_view text) {
  // Cuts the text at each '|' until nothing is left: "a|b" gives the lines "a" and "b". A bar at
  // the very end adds no line, while two bars in a row give an empty one between them.
  while (!text.empty()) {
    const size_t bar = text.find('|');
    // Without a bar, find returns npos and substr takes the whole rest. The piece is copied into a
    // string of its own, so callers may pass a temporary that is gone after the call.
    lines.emplace_back(text.substr(0, bar));
    // The npos case needs its own branch, since npos + 1 wraps round to 0 and the same text would
    // be cut again without end. A bar in last place is fine: substr at the text's length gives an
    // empty view.
    text = bar == std::string_view::npos ? std::string_view() : text.substr(bar + 1);
  }
}

}  // namespace

// Scenarios count from 1 and maps from 0, so scenario 1 asks for the seats of map 0. The number is
// not checked here; callers pass 1 to ScenarioCount.
int32_t ScenarioTextPlayerLimit(int32_t scenario) { return SampleSeatCount(scenario - 1); }

// Fills a block for each pair of scenario and seat, indexed from 0 by both. Throws
// std::logic_error when a description outgrows its lines, so wording that is too long stops the
// build of the set instead of being cut short.
TScenarioTextSet SampleScenarioTexts() {
  TScenarioTextSet set;
  for (int32_t n = 1; n <= sztext::ScenarioCount; ++n) {
    // Scenario n is played on World n - 1; a seat may have a goal of its own there.
    const TGoalText& g = GoalTexts[n - 1];
    const int32_t limit = ScenarioTextPlayerLimit(n);
    // Runs over all the seats of the format, not just those below the limit; the limit only shows
    // in the description and in PlayerCount. A limit of 4 is written as 4 in the text and stored
    // as 3.
    for (int32_t p = 0; p < sztext::SeatCount; ++p) {
      // The goal is a number from 1, reduced by one to index the table, so SampleGoalOf must
      // return 1 to ScenarioCount for every seat in this loop, including seats above the limit.
      const TGoalText& own = GoalTexts[SampleGoalOf(n - 1, p) - 1];
      TScenarioText& t = set[static_cast<size_t>(n - 1)][static_cast<size_t>(p)];
      // The title is the scenario's for every seat, even where the goal lines below come from
      // another row.
      t.Title = g.Title;
      t.GoalLine1 = own.Goal1;
      t.GoalLine2 = own.Goal2;
      std::vector<std::string> lines;
      // Comparing addresses is enough to tell whether the seat has the scenario's own goal, as
      // both references point into the same table. The replacement sentence is fixed and describes
      // one particular split of goals, so a scenario whose seats differ in another way needs other
      // wording here.
      AddLines(lines, &own == &g ? g.Story : "Alle jagen Spieler 1, Spieler 1 jagt Spieler 2.");
      AddLines(lines, own.Hint);
      // Taken from the scenario's row and not the seat's, because it describes the map that all
      // seats play on.
      AddLines(lines, g.Start);
      AddLines(lines, "Sie führen das Haus von Spieler " + std::to_string(p + 1) + ".");
      AddLines(lines, "Bis zu " + std::to_string(limit) + " Fürsten teilen sich das Land.");
      AddLines(lines, "Hohe Schulden oder ein leeres Land|beenden das Spiel.");
      // The blank line goes in only if the closing wish fits after it. With two lines free both
      // are added, with one free only the wish, with none neither. For goal 2's own row the count
      // before this is 8: story 1, hint 1, start 2, seat 1, limit 1 and the ending 2.
      if (lines.size() + 2 <= t.Description.size()) lines.push_back("");
      if (lines.size() < t.Description.size()) lines.push_back("Viel Erfolg!");
      // The two optional lines above never exceed the room, so only the texts themselves can
      // trigger this. The test has to come before the copy, which does not check the end of its
      // destination.
      if (lines.size() > t.Description.size())
        throw std::logic_error("the description of scenario " + std::to_string(n) + " takes more than its lines");
      // Lines that the description does not need keep the value they had when the set was made.
      std::copy(lines.begin(), lines.end(), t.Description.begin());
      // The readers of the starter put the player limit less one here.
      t.PlayerCount = limit - 1;
    }
  }
  return set;
}

// Makes the map folder first and saves into it. An empty path means the folder could not be made,
// and nothing is written then. The error pointer is only handed on to the two helpers, never read
// here. A description that is too long does not come back as false: it leaves as an exception,
// before the save is entered, because the texts are built as its argument.
bool WriteSampleScenarioTexts(const std::string& folder, std::string* error) {
  const std::string mapFolder = MakeSampleMapFolder(folder, error);
  if (mapFolder.empty()) return false;
  return SaveScenarioTextFile(mapFolder + "/SZtext.dat", SampleScenarioTexts(), error);
}

}  // namespace tools
