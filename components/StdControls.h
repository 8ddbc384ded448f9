#pragma once
// The plain controls the programs use beside the library's own: a paint box whose
// owner draws it, a list box of text lines with one selected line, and a single-line
// edit field.
#include <cstdint>
#include <string>
#include <vector>

#include "components/Controls.h"

class TPaintBox : public TControl {
 public:
  explicit TPaintBox(TComponent* owner = nullptr);
  // Draws the box on Canvas() whenever the window is painted.
  TNotifyEvent OnPaint;
  // Without a handler the box paints nothing (what lies under it shows).
  bool ShowsNothing() const override { return !OnPaint; }

 protected:
  void Paint() override;
};

class TListBox : public TWinControl {
 public:
  explicit TListBox(TComponent* owner = nullptr);
  const std::vector<std::string>& Items() const { return items_; }
  void SetItems(std::vector<std::string> items);
  void AddItem(const std::string& text);
  void Clear();
  // -1 = no line selected; an index beyond the lines selects none.
  int32_t ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int32_t index);
  int32_t ItemHeight = 16;
  int32_t TopIndex() const { return topIndex_; }
  // The line at a client point, -1 when none.
  int32_t ItemAtPos(int32_t x, int32_t y) const;

  void MouseDown(TMouseButton button, TShiftState shift, int32_t x, int32_t y) override;
  void KeyDown(uint16_t& key, TShiftState shift) override;

 protected:
  void Paint() override;

 private:
  void MakeVisible(int32_t index);
  std::vector<std::string> items_;
  int32_t itemIndex_ = -1;
  int32_t topIndex_ = 0;
};

class TEdit : public TWinControl {
 public:
  explicit TEdit(TComponent* owner = nullptr);
  const std::string& Text() const { return text_; }
  void SetText(const std::string& text);
  // 0 = no limit.
  int32_t MaxLength = 0;
  bool ReadOnly = false;
  // The caret's place (characters before it).
  int32_t SelStart() const { return caret_; }
  void SetSelStart(int32_t value);
  TNotifyEvent OnChange;  // after every change of the text

  void KeyDown(uint16_t& key, TShiftState shift) override;
  void KeyPress(char& key) override;

 protected:
  void Paint() override;

 private:
  void Changed();
  std::string text_;
  int32_t caret_ = 0;
};
