#include "simulation/PanelState.h"

#include <gtest/gtest.h>

#include "simulation/WorldFixture.h"

namespace {

class PanelStateTest : public fixture::WorldTest {};

TEST_F(PanelStateTest, ControlsMirrorTheWorldsSettings) {
  GameState.Word1376752 = 2;
  GameState.LocalPlayer = 1;
  Players[1].AlcoholTaxLevel = 3;
  Players[1].HospitalCare = 0x10002;  // the cell takes the low 16 bits
  GameState.LevelFee = 1;
  for (int32_t i = 0; i < 7; ++i) GameState.Levels[i] = 10 + i;
  ApplyStateToPanelImages();
  EXPECT_EQ(GetImageCell("Kaufen_Bedarf_Image"), 1);
  EXPECT_EQ(GetImageCell("Kaufen_alle_Image"), 0);
  EXPECT_EQ(GetImageCell("alkoholsteuerimgae"), 3);
  EXPECT_EQ(GetImageCell("Krankenfplegeimage"), 2);
  EXPECT_EQ(GetImageCell("buecherimage"), 1);
  EXPECT_EQ(GetImageCell("vorstellungen39"), 10);
  EXPECT_EQ(GetImageCell("technikstand"), 11);
  EXPECT_EQ(GetImageCell("krankenkurse"), 12);
  EXPECT_EQ(GetImageCell("Krankenforschung"), 13);
  EXPECT_EQ(GetImageCell("Preis20"), 14);
  EXPECT_EQ(GetImageCell("oeffnungsdauer20"), 15);
  EXPECT_EQ(GetImageCell("Theathersonder"), 16);
}

}  // namespace
