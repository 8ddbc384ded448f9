#pragma once
// The sample data set's pictures written once into a temporary folder, and loaded
// into the main window's strips and images, so that page frames show what a
// player sees; a frame of the screen composed as BMP below frames/.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ComposedFrameFile.h"
#include "components/ScreenFixture.h"
#include "fixtures/SharedSampleData.h"
#include "fixtures/TempFolder.h"
#include "platform/Graphics.h"
#include "platform/Stream.h"
#include "shell/MainForm.h"
#include "tools/BmpWriter.h"
#include "tools/SampleScreens.h"

class TSamplePictures {
 public:
  TSamplePictures() {
    if (LinkSharedSampleData(folder_.Path())) {
      ok_ = true;
      return;
    }
    tools::TSampleOutput out(folder_.Path());
    ok_ = tools::WriteSamplePanelPictures(out);
  }
  bool Ok() const { return ok_; }
  // Loads GRAPH\<file> into the named strip or image, cut into rows x columns.
  void Load(TMainForm& form, const std::string& file, const std::string& target, uint16_t rows = 1,
            uint16_t columns = 1) const {
    TFileStream in(folder_.Path() + "/GRAPH/" + file, TFileStream::fmOpenRead);
    TBitmap picture;
    picture.LoadFromStream(in);
    TUiClip* clip = nullptr;
    if (auto* strip = dynamic_cast<TUiPicClip*>(form.FindComponent(target))) clip = &strip->Clip;
    if (auto* image = dynamic_cast<TUiImage*>(form.FindComponent(target))) clip = &image->Clip;
    ASSERT_NE(clip, nullptr) << target;
    clip->SetBitmap(&picture);
    clip->SetRows(rows);
    clip->SetColumns(columns);
  }

 private:
  TTempFolder folder_;
  bool ok_ = false;
};

// The screen composed over a plain picture (dark unless named), written for a
// person to look at.
inline void SaveScreenFrame(const std::string& name, platform::COLORREF background = platform::RGB(16, 24, 40)) {
  SaveComposedFrame(name, background);
}
