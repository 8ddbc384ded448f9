/*
 * Checks the link between the world's settings and the window in two ways. First it fills the
 * settings, runs ApplyStateToPanelImages and reads the image cells back by control name. Then it
 * looks up the names on the real main form, since a cell set under a name that the form lacks
 * would show nowhere.
 */
#include "simulation/PanelState.h"

#include <gtest/gtest.h>

#include "fixtures/WorldFixture.h"

namespace {

class PanelStateTest : public fixture::WorldTest {};

TEST_F(PanelStateTest, ControlsMirrorTheWorldsSettings) {
  // Mode 2 marks the Bedarf button alone; the button for everything stays at 0.
  GameState.BuyMode = 2;
  // The panel shows the local player's settings, so the values below go to player 1 and not to
  // player 0.
  GameState.LocalPlayer = 1;
  Players[1].AlcoholTaxLevel = 3;
  // 0x10002 is 65538, and its low 16 bits leave 2.
  Players[1].HospitalCare = 0x10002;  // the cell takes the low 16 bits
  GameState.LevelFee = 1;
  // The last seven expectations, from vorstellungen39 to Theathersonder, follow the order of this
  // array.
  const int32_t levels[7] = {3, 2, 1, 0, 1, 2, 3};
  for (int32_t i = 0; i < 7; ++i) GameState.Levels[i] = levels[i];
  ApplyStateToPanelImages();
  EXPECT_EQ(GetImageCell("Kaufen_Bedarf_Image"), 1);
  EXPECT_EQ(GetImageCell("Kaufen_alle_Image"), 0);
  EXPECT_EQ(GetImageCell("alkoholsteuerimgae"), 3);
  EXPECT_EQ(GetImageCell("Krankenfplegeimage"), 2);
  EXPECT_EQ(GetImageCell("buecherimage"), 1);
  EXPECT_EQ(GetImageCell("vorstellungen39"), 3);
  EXPECT_EQ(GetImageCell("technikstand"), 2);
  EXPECT_EQ(GetImageCell("krankenkurse"), 1);
  EXPECT_EQ(GetImageCell("Krankenforschung"), 0);
  EXPECT_EQ(GetImageCell("Preis20"), 1);
  EXPECT_EQ(GetImageCell("oeffnungsdauer20"), 2);
  EXPECT_EQ(GetImageCell("Theathersonder"), 3);
}

}  // namespace

#include "shell/MainForm.h"
#include "world/Training.h"

namespace {

TEST_F(PanelStateTest, EveryControlTheRulesNameIsOnTheWindow) {
  // The spellings are lookup keys and must match the form letter for letter, odd ones such as
  // alkoholsteuerimgae included.
  const char* names[] = {
      "ti",
      "gv04sonderabgabeerheben",
      "AABauObjPanel",
      "AAGebaeudeNoteBook",
      "AATopNotebook",
      "gv04steuer",
      "topversorgung",
      "topeeinwohner",
      "Statistikeinwohner",
      "statistikausgaben",
      "Statistikeinnahmen",
      "krankenkurse",
      "Krankenforschung",
      "Kaufen_billig_Image",
      "Kaufen_wenig_Image",
      "Kaufen_Bedarf_Image",
      "Kaufen_alle_Image",
      "alkoholsteuerimgae",
      "Krankenfplegeimage",
      "buecherimage",
      "Theathersonder",
      "Preis20",
      "oeffnungsdauer20",
      "technikstand",
      "vorstellungen39",
      "GebaeudeImage",
      "NameLabel",
      "EffiktivitaetImage",
      "Zustandimage",
      "mvbaubutton",
      "topstdbutton",
      "topgeldbutton",
      "hvvorher",
      "hvnachher",
  };
  for (const char* name : names) EXPECT_NE(CreateMainForm().FindControl(name), nullptr) << name;
  for (int32_t k = 0; k < FigureTypeCount; ++k) {
    const auto label = TrainingLabel(k);
    // A figure type with an empty label name has no label to look for and is skipped.
    if (!label.empty()) {
      EXPECT_NE(CreateMainForm().FindLabel(label), nullptr) << label;
    }
  }
}

}  // namespace
