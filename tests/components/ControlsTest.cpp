/*
 * Exercises images, picture strips, labels, panels and the media player directly, without a form
 * description. Counters hooked to OnChange show which setters notify, and forms serve as owners
 * that find components by name and free them. The image cases rest on one rule: a cell outside the
 * grid falls back to cell 0.
 */
#include <gtest/gtest.h>

#include "components/MPlayer.h"
#include "components/uiobj.h"
#include "components/uistdcS.h"

TEST(UiImage, CellWritesRepaintAndStayWithinTheStrip) {
  TForm form;
  TUiImage image(&form);
  image.SetName("gv04steuer");
  int changes = 0;
  image.OnChange = [&](TObject*) { ++changes; };
  ASSERT_TRUE(image.Clip.SetStrip(40, 150, 3, 1));
  // Setting the strip may notify as well; from here the count covers cell writes alone.
  changes = 0;
  struct Step {
    uint16_t write;
    uint16_t shown;
  } steps[] = {{2, 2}, {2, 2}, {3, 0}, {1, 1}, {65535, 0}};
  int expected = 0;
  for (const Step& step : steps) {
    // The strip has cells 0 to 2, so 3, one past the end, and 65535 both show cell 0.
    image.SetCell(step.write);
    EXPECT_EQ(image.Cell(), step.shown) << step.write;
    EXPECT_EQ(changes, ++expected) << "every write repaints";
  }
  EXPECT_EQ(form.FindComponent("GV04STEUER"), &image);
  TUiPicClip shared(&form);
  shared.Clip.SetStrip(20, 100, 5, 1);
  image.SetClipControl(&shared);
  // Cell 4 exists only in the shared strip, five cells of 100 / 5 = 20 pixels; the image's own
  // three-cell strip would have turned it into 0.
  image.SetCell(4);
  EXPECT_EQ(image.Cell(), 4);
  EXPECT_EQ(image.ActiveClip().CellHeight(), 20);
  TUiImage bare(&form);
  bare.SetCell(1);
  EXPECT_EQ(bare.Cell(), 0);  // no strip: only cell 0
}

TEST(UiClip, GridMustDivideThePicture) {
  TUiClip clip;
  EXPECT_TRUE(clip.SetStrip(60, 40, 2, 3));
  EXPECT_EQ(clip.CellCount(), 6);
  EXPECT_EQ(clip.CellWidth(), 20);
  // 50 pixels do not divide by 3 columns; the refusal also drops the earlier 2 by 3 grid.
  EXPECT_FALSE(clip.SetStrip(50, 40, 2, 3));
  EXPECT_TRUE(clip.Empty());
  EXPECT_FALSE(clip.SetStrip(60, 40, 0, 1));
  EXPECT_FALSE(clip.SetStrip(0, 0, 1, 1));
}

TEST(Controls, LabelsAndVisibilityNotifyOnChange) {
  TForm form;
  TUiSimpleLabel label(&form);
  int changes = 0;
  label.OnChange = [&](TObject*) { ++changes; };
  label.SetCaption("Holz");
  label.SetCaption("Holz");
  label.SetCaption(-42);
  EXPECT_EQ(label.Caption(), "-42");
  EXPECT_EQ(changes, 2);
  label.SetVisible(false);
  label.SetVisible(false);
  EXPECT_FALSE(label.Visible());
  EXPECT_EQ(changes, 3);

  EXPECT_FALSE(label.Windowed());
  TUiPanel panel(&form);
  label.SetParent(&panel);
  EXPECT_EQ(panel.Controls().size(), 1u);
  EXPECT_TRUE(panel.Windowed());
}

TEST(Controls, OwnersFreeWhatTheyOwn) {
  auto* form = new TForm;
  auto* panel = new TUiPanel(form);
  auto* image = new TUiImage(form);
  image->SetParent(panel);
  EXPECT_EQ(form->ComponentCount(), 2);
  // An image deleted early must leave both its parent's list and its owner, or deleting the form
  // would free it twice.
  delete image;
  EXPECT_TRUE(panel->Controls().empty());
  delete form;  // frees the panel; a leak would show under the sanitizer
}

TEST(MediaPlayer, OpensPlaysAndStopsWithoutADevice) {
  TMediaPlayer player;
  EXPECT_THROW(player.Play(), std::runtime_error);
  player.Open();
  player.Play();
  EXPECT_TRUE(player.Playing());
  player.Stop();
  EXPECT_FALSE(player.Playing());
  EXPECT_EQ(MciMakeTmsf(1, 0, 0, 0), 1u);
}
