/*
 * Holds the German texts shown for goods, months, seasons, building and figure types and settings,
 * along with a list of first names, and copies the type names into the type tables. In each
 * numbered list the position is the meaning: callers look a text up by type, month or level, so
 * entries may be reworded but not reordered. InitTypeNames connects the two name lists with
 * BuildingTypes and FigureTypes and has to run before anything reads the names from there.
 */
#include "world/TextTables.h"

#include "world/TypeTables.h"

// Indexed by good number, counted from 0 along the rows: Korn is 0, Stein 7, Buecher 11 and Seide
// 19. The array size is fixed by GoodsCount. Too many entries fail to compile, but a missing one
// does not: the names after it move down one place and the end is filled with an empty text, so
// count the entries after an edit. These names spell umlauts as two letters, as in Buecher and
// Sanitaetswaren, unlike the building and figure names below.
const std::array<std::string_view, GoodsCount> GoodsNames = {
    "Korn",  "Gold",  "Erz",    "Zinn",           "Fisch",   "Kohle",     "Holz",
    "Stein", "Pelze", "Ton",    "Wein",           "Buecher", "Topfwaren", "Schmiedewaren",
    "Vieh",  "Bier",  "Waffen", "Sanitaetswaren", "Stoffe",  "Seide",     ""};

// Counted from 0, so Januar is 0 and Dezember 11; a month number that runs from 1 to 12 needs 1
// subtracted first, or December would read past the end. In UTF-8 the umlaut in März takes two
// bytes, so the text's size is 5 though four letters are shown. Code that pads or cuts such names
// must not take bytes for letters.
const std::array<std::string_view, 12> MonthNames = {"Januar",    "Februar", "März",     "April",
                                                     "Mai",       "Juni",    "Juli",     "August",
                                                     "September", "Oktober", "November", "Dezember"};

// Indexed by month like MonthNames, with finer steps than the four seasons: index 4 (Mai) gives
// Frühsommer and index 7 (August) gives Spätsommer. From index 2 on the texts end in a space,
// which belongs to the stored text, while the first two have none. Comparing them with SeasonNames
// would therefore fail even where the word is the same, as with index 5 and Sommer.
const std::array<std::string_view, 12> MonthSeasonNames = {"Winter",      "Frühling", "Frühling ", "Frühling ",
                                                           "Frühsommer ", "Sommer ",  "Sommer ",   "Spätsommer ",
                                                           "Frühherbst ", "Herbst ",  "Herbst ",   "Winter "};

// One entry per season, starting with Winter at 0 and ending with Herbst at 3. These texts have no
// trailing space, and the index is a season, not a month: month index 5 would already lie outside
// the array.
const std::array<std::string_view, 4> SeasonNames = {"Winter", "Frühling", "Sommer", "Herbst"};

// Indexed by building type. The rows hold five names each, so the number is five times the row
// plus the column, both from 0: Haupthaus is 4, Kirche 15, Handelszentrum 22 and Arena 39.
// ReturnToBuildingPage uses one type number for the notebook page, the picture cell and this name,
// so swapping two entries here would put a wrong name beside the right picture. A new type belongs
// at the end, together with a higher BuildingTypeCount.
const std::array<std::string_view, BuildingTypeCount> BuildingTypeNames = {
    "Ausbildungshaus", "Pelzjägerhütte",  "Bauernhof",       "Kornlager",       "Haupthaus",
    "Töpferei",        "Holzfällerhütte", "Erzbergwerk",     "Schmiede",        "Steinbruch",
    "Bürgerhaus",      "Zinnbergwerk",    "Stall",           "Gasthaus",        "Kloster",
    "Kirche",          "Bibliothek",      "Waffenmeisterei", "Theater",         "Goldschürfanlage",
    "Badehaus",        "Armeehütte",      "Handelszentrum",  "Markt",           "Fischerhütte",
    "Krankenhaus",     "Erfinderhütte",   "Kathedrale",      "Hafen",           "Sicherheitshaus",
    "Weingut",         "Seidenplantage",  "Spinnerei",       "Kanonenstellung", "Kohlebergwerk",
    "Tongrube",        "Windmühle",       "Wasserreservoir", "Wachturm",        "Arena"};

// Indexed by figure type, a numbering separate from the building types: 15 is Fischer here but
// Kirche in the list above, so a number must go with the right list. People fill 0 to 23, from
// Bauer to Prinz, followed by the boats at 24 and 25 and the animals Bär, Wolf and Frosch at 26 to
// 28. Inserting a name in the middle would rename the figures after it.
const std::array<std::string_view, FigureTypeCount> FigureTypeNames = {"Bauer",
                                                                       "Pelzjäger",
                                                                       "Kundschafter",
                                                                       "Sicherheitsposten",
                                                                       "Gouverneur",
                                                                       "Holzfäller",
                                                                       "Erzbergarbeiter",
                                                                       "Zinnbergarbeiter",
                                                                       "Steinbergarbeiter",
                                                                       "Priester",
                                                                       "Goldschürfer",
                                                                       "Eroberer",
                                                                       "Händler",
                                                                       "Reiter",
                                                                       "Schmuggler",
                                                                       "Fischer",
                                                                       "Wachmann",
                                                                       "Kohlebergarbeiter",
                                                                       "Tongräber",
                                                                       "Weinbauer",
                                                                       "Seidenbauer",
                                                                       "Saboteur",
                                                                       "Spion",
                                                                       "Prinz",
                                                                       "Fischerboot",
                                                                       "Handelsboot",
                                                                       "Bär",
                                                                       "Wolf",
                                                                       "Frosch"};

// Ordered from least to most detail, levels 0 to 2. Indexing a std::array with [] checks nothing,
// so a level from outside must be brought into that range first.
const std::array<std::string_view, 3> DetailLevelNames = {"wenig Grafikdetails", "mittlere Grafikdetails",
                                                          "volle Grafikdetails"};

// Ordered from slowest to fastest: 0 is sehr langsam, 2 is mittel and 5 is ultra schnell. A higher
// index thus means a higher speed.
const std::array<std::string_view, 6> ScrollSpeedNames = {"sehr langsam", "langsam",      "mittel",
                                                          "schnell",      "sehr schnell", "ultra schnell"};

// A separate array with the same six texts, copied from the scroll speeds. Rewording a scroll
// speed changes the game speed's wording too, and both lists must keep the same length for the
// copy to compile. Different words for one of them would need a list of its own.
const std::array<std::string_view, 6> GameSpeedNames = ScrollSpeedNames;

// The index is the volume in steps of ten percent: 7 gives 70%, and 10 gives 100%. Step 0 reads
// aus instead of 0%. A volume kept in percent has to be divided by ten before the lookup; 75 would
// then give index 7 and show as 70%.
const std::array<std::string_view, 11> EffectVolumeNames = {"Effekt: aus", "Effekt: 10%", "Effekt: 20%", "Effekt: 30%",
                                                            "Effekt: 40%", "Effekt: 50%", "Effekt: 60%", "Effekt: 70%",
                                                            "Effekt: 80%", "Effekt: 90%", "Effekt: 100%"};

// The same eleven steps as for the effects, so an index means the same loudness label in both
// lists, and only the word in front differs: index 3 reads 30% in each.
const std::array<std::string_view, 11> SpeechVolumeNames = {
    "Sprache: aus", "Sprache: 10%", "Sprache: 20%", "Sprache: 30%", "Sprache: 40%", "Sprache: 50%",
    "Sprache: 60%", "Sprache: 70%", "Sprache: 80%", "Sprache: 90%", "Sprache: 100%"};

// Alphabetical, umlauts sorted with their base letter.
const std::array<std::string_view, FirstNameCount> FirstNames = {
    "Abraham",    "Achim",        "Ada",        "Adalbert",   "Adalgisa",   "Adam",      "Adele",      "Adelheid",
    "Adelina",    "Adolf",        "Adrian",     "Aegidius",   "Agatha",     "Agathe",    "Agnes",      "Alban",
    "Albert",     "Alberta",      "Albin",      "Albrecht",   "Aldo",       "Alena",     "Alexander",  "Alfons",
    "Alfred",     "Alice",        "Alma",       "Alois",      "Alwin",      "Amadeus",   "Amalie",     "Ambrosius",
    "Amelie",     "Amos",         "Anders",     "Andrea",     "Andreas",    "Angela",    "Anja",       "Anke",
    "Anna",       "Annelie",      "Annemarie",  "Annette",    "Anselm",     "Ansgar",    "Antje",      "Anton",
    "Antonia",    "Apollonia",    "Armin",      "Arne",       "Arnold",     "Arnulf",    "Arthur",     "Astrid",
    "August",     "Auguste",      "Augustin",   "Aurelia",    "Axel",       "Balduin",   "Baldur",     "Balthasar",
    "Barbara",    "Bartholomäus", "Beate",      "Beatrix",    "Benedikt",   "Benedikta", "Benita",     "Benjamin",
    "Benno",      "Bernd",        "Bernhard",   "Berta",      "Bertha",     "Berthold",  "Bertram",    "Bettina",
    "Bettine",    "Bianca",       "Birgit",     "Blasius",    "Bodo",       "Bonifaz",   "Boris",      "Brigitte",
    "Brunhilde",  "Bruno",        "Burga",      "Burkhard",   "Cäcilia",    "Carina",    "Carl",       "Carla",
    "Carmen",     "Carolin",      "Carsten",    "Caspar",     "Cecilie",    "Charlotte", "Christa",    "Christel",
    "Christian",  "Christiane",   "Christine",  "Christoph",  "Cilli",      "Clara",     "Claudia",    "Clemens",
    "Clothilde",  "Conrad",       "Constanze",  "Cordula",    "Cornelia",   "Cornelius", "Crescentia", "Dagmar",
    "Damian",     "Daniel",       "Daniela",    "Dankwart",   "David",      "Detlef",    "Diana",      "Dietbert",
    "Dieter",     "Dietlinde",    "Dietmar",    "Dietrich",   "Dominik",    "Dora",      "Doris",      "Dorothea",
    "Dorothee",   "Eberhard",     "Eckhard",    "Edda",       "Edeltraud",  "Edgar",     "Edith",      "Edmund",
    "Eduard",     "Edwin",        "Egbert",     "Egon",       "Ehrenfried", "Eleonore",  "Elfriede",   "Elias",
    "Elisabeth",  "Elke",         "Ella",       "Elmar",      "Elmira",     "Elsa",      "Else",       "Emeran",
    "Emil",       "Emilie",       "Emma",       "Emmerich",   "Engelbert",  "Erasmus",   "Erdmann",    "Erhard",
    "Erich",      "Erika",        "Ernestine",  "Ernst",      "Erwin",      "Esther",    "Eugen",      "Eusebius",
    "Eva",        "Evelyn",       "Ewald",      "Fabian",     "Fanny",      "Felicitas", "Felix",      "Ferdinand",
    "Fiete",      "Finn",         "Florentine", "Florian",    "Frank",      "Franz",     "Franziska",  "Frauke",
    "Fredegar",   "Fridolin",     "Frieda",     "Friederike", "Friedhelm",  "Friedrich", "Fritz",      "Fritzi",
    "Gabriel",    "Gabriele",     "Gebhard",    "Georg",      "Gerd",       "Gerda",     "Gerhard",    "Gerlinde",
    "Gernot",     "Gerold",       "Gertrud",    "Gerwin",     "Gesine",     "Gisela",    "Gismund",    "Godehard",
    "Goswin",     "Gottfried",    "Gottlieb",   "Gottlob",    "Gregor",     "Greta",     "Gudrun",     "Guido",
    "Gundula",    "Günter",       "Gunther",    "Gustav",     "Hagen",      "Hanna",     "Hannah",     "Hannelore",
    "Hannes",     "Hans",         "Harald",     "Hartmut",    "Hartwig",    "Hedda",     "Hedwig",     "Heide",
    "Heidrun",    "Heike",        "Heinrich",   "Heinrike",   "Heinz",      "Helena",    "Helene",     "Helga",
    "Helmtrud",   "Helmut",       "Henning",    "Henriette",  "Henrike",    "Herbert",   "Hermann",    "Herta",
    "Hieronymus", "Hilde",        "Hildegard",  "Hiltrud",    "Holger",     "Horst",     "Hubert",     "Hubertus",
    "Hugo",       "Hulda",        "Ida",        "Ignatius",   "Ignaz",      "Imke",      "Inge",       "Ingeborg",
    "Ingo",       "Ingrid",       "Irene",      "Iris",       "Irma",       "Irmgard",   "Irmtraud",   "Isa",
    "Isabel",     "Isabella",     "Isidor",     "Isolde",     "Ivo",        "Jadwiga",   "Jakob",      "Jan",
    "Joachim",    "Jochen",       "Johanna",    "Johannes",   "Jolanthe",   "Jonas",     "Jonathan",   "Jörg",
    "Josef",      "Josefine",     "Josepha",    "Jost",       "Judith",     "Julia",     "Julian",     "Julius",
    "Jürgen",     "Justine",      "Justus",     "Jutta",      "Kai",        "Karin",     "Karl",       "Karoline",
    "Kasimir",    "Kaspar",       "Katharina",  "Kathrin",    "Katja",      "Kerstin",   "Kilian",     "Kirsten",
    "Klara",      "Klaus",        "Knut",       "Konrad",     "Konstantin", "Korbinian", "Kordula",    "Kreszenz",
    "Kunigunde",  "Kurt",         "Lambert",    "Lars",       "Laura",      "Lea",       "Leberecht",  "Lena",
    "Leni",       "Leo",          "Leonhard",   "Leonie",     "Leopold",    "Liane",     "Liborius",   "Liesel",
    "Lina",       "Linus",        "Lisa",       "Lorenz",     "Lothar",     "Lotte",     "Lucia",      "Ludmilla",
    "Ludwig",     "Luise",        "Lukas",      "Luzia",      "Lydia",      "Magdalena", "Magnus",     "Maja",
    "Malte",      "Manfred",      "Margarete",  "Margit",     "Maria",      "Marianne",  "Marie",      "Marius",
    "Markus",     "Marlene",      "Marta",      "Martha",     "Martin",     "Mathilde",  "Matthäus",   "Matthias",
    "Mauritius",  "Max",          "Maximilian", "Mechthild",  "Meike",      "Meinrad",   "Melanie",    "Melchior",
    "Michael",    "Mina",         "Minna",      "Miriam",     "Moritz",     "Nadine",    "Natalie",    "Nathan",
    "Nepomuk",    "Nikolaus",     "Nina",       "Nora",       "Norbert",    "Notburga",  "Oda",        "Odilo",
    "Odo",        "Olaf",         "Olga",       "Olivia",     "Ortrud",     "Oskar",     "Oswald",     "Otmar",
    "Ottilie",    "Otto",         "Ottokar",    "Pankraz",    "Patrick",    "Paul",      "Paula",      "Pauline",
    "Peter",      "Petra",        "Philipp",    "Philippa",   "Pia",        "Quirin",    "Radegund",   "Raimund",
    "Rainer",     "Ralf",         "Raphael",    "Rasmus",     "Rebekka",    "Regina",    "Regine",     "Reinhard",
    "Reinhold",   "Reinmar",      "Renata",     "Renate",     "Richard",    "Rita",      "Robert",     "Rochus",
    "Roland",     "Rolf",         "Rosa",       "Rosemarie",  "Roswitha",   "Rüdiger",   "Rudolf",     "Rupert",
    "Ruprecht",   "Ruth",         "Sabine",     "Salome",     "Samuel",     "Sara",      "Sebald",     "Sebastian",
    "Selma",      "Severin",      "Sidonie",    "Siegfried",  "Siglinde",   "Sigrid",    "Silke",      "Simon",
    "Sixtus",     "Sofie",        "Sonja",      "Sophia",     "Stefan",     "Stephanie", "Susanne",    "Sven",
    "Svenja",     "Sybille",      "Tassilo",    "Thekla",     "Theo",       "Theodor",   "Theresa",    "Thilo",
    "Thomas",     "Thusnelda",    "Tilman",     "Tim",        "Tobias",     "Traudl",    "Trudel",     "Udo",
    "Ulf",        "Ulla",         "Ulrich",     "Ulrike",     "Urban",      "Ursula",    "Ute",        "Uwe",
    "Valentin",   "Vanessa",      "Veit",       "Vera",       "Verena",     "Veronika",  "Viktor",     "Viktoria",
    "Vincent",    "Vinzenz",      "Volker",     "Walburga",   "Walpurga",   "Walter",    "Waltraud",   "Wendelin",
    "Wenzel",     "Werner",       "Wiebke",     "Wigand",     "Wilfried",   "Wilhelm",   "Wilhelmine", "Willi",
    "Willibald",  "Wiltrud",      "Winfried",   "Wolfgang",   "Wolfhard",   "Wolfram",   "Wunibald",   "Xaver",
    "Yannick",    "Yvette",       "Yvonne",     "Zacharias",  "Zeno",       "Zenzi",     "Zilla",      "Zita",
    "Zora",
};

// Fills the Name fields of both type tables from the lists above. Code that reads
// BuildingTypeNames or FigureTypeNames directly, as the building page does, does not depend on
// this call.
void InitTypeNames() {
  // The type number indexes the record and the text alike, so type 15 receives Kirche. The loop
  // bound is also the list's size, which keeps the lookup inside it.
  for (int32_t t = 0; t < BuildingTypeCount; ++t) SetTypeName(BuildingTypes[t].Name, BuildingTypeNames[t]);
  // Figures run through their own count, since their list is shorter than the buildings' one; type
  // 15 receives Fischer here.
  for (int32_t k = 0; k < FigureTypeCount; ++k) SetTypeName(FigureTypes[k].Name, FigureTypeNames[k]);
}
