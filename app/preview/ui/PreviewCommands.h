#pragma once

namespace ob {

class CBrowserView;
class CMainFrame;

// Puts the preview view in the frame's view area with its commands (the Preview menu, the
// accelerators F5, Ctrl+E and Ctrl+R, the external browsers) and connects it to the menu tree.
CBrowserView* AttachPreviewView(CMainFrame& frame);

}  // namespace ob
