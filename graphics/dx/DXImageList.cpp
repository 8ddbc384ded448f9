/*
 * Turns a display component's notifications into calls on the list's picture collection. Receive
 * gets the list back as its data pointer, so SetDXDraw must unregister with the same function and
 * pointer before changing dxDraw_, and the destructor does so through SetDXDraw(nullptr).
 */
#include "graphics/dx/DXImageList.h"

#include "graphics/dx/DXDrawsComponent.h"

namespace {

void Receive(void* data, TCustomDXDraw* sender, TDXDrawNotifyType kind) {
  auto* list = static_cast<TCustomDXImageList*>(data);
  switch (kind) {
    case dxntDestroying:
      list->SetDXDraw(nullptr);
      break;
    case dxntInitialize:
      list->Items().Initialize(sender);
      break;
    case dxntFinalize:
      list->Items().Finalize();
      break;
    case dxntRestore:
      list->Items().Restore();
      break;
    default:
      break;
  }
}

}  // namespace

TCustomDXImageList::~TCustomDXImageList() { SetDXDraw(nullptr); }

void TCustomDXImageList::SetDXDraw(TCustomDXDraw* value) {
  if (dxDraw_) dxDraw_->UnRegisterNotifyEvent(Receive, this);
  dxDraw_ = value;
  if (dxDraw_) dxDraw_->RegisterNotifyEvent(Receive, this);
}
