#pragma once
// What the subsystems' windows ask of the busy window (TBusyDlg): the one please-wait window that
// long operations show modelessly, with a small animation and, when asked for, a progress bar
// stepped once per item.
//
// Callers: setShowProgress and the bar's maximum, showBusy(), stepProgress() per item,
// closeBusy(), setShowProgress(false).
class QLabel;
class QProgressBar;
class QWidget;

class BusyWindowView {
public:
    virtual ~BusyWindowView() = default;
    // The progress bar shows only while this is true.
    virtual void setShowProgress(bool show) = 0;
    virtual QProgressBar* progressBar() = 0;
    // The text beside the animation.
    virtual QLabel* label() = 0;
    // Advances the bar by one and paints the window at once, so that progress shows while the
    // caller keeps the event loop busy.
    virtual void stepProgress() = 0;
    // Starts or stops the animation.
    virtual void setAnimated(bool active) = 0;
    // Shows the window modelessly, on top of the others, and closes it again.
    virtual void showBusy() = 0;
    virtual void closeBusy() = 0;
    // The window itself, to raise it or paint it at once.
    virtual QWidget* asWidget() = 0;
};
