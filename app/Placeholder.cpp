// Keeps the window library non-empty while the designer's windows are being written.
namespace ob { void uiCoreAnchor() {} }
