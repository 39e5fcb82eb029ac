#pragma once
#include <memory>
// The busy window: the one please-wait window that long operations show modelessly, with a small
// animation and, when the caller asks for it, a progress bar stepped once per item. The windows
// of the subsystems reach it through its view (core/busywindowview.h).
//
// Callers: set showProgress and ProgressBar1's maximum, Show(), stepProgress() per item,
// Close(), set showProgress back to false.
#include <QLabel>
#include <QProgressBar>

#include "core/busywindowview.h"
#include "platform/vcl/animate.h"
#include "platform/vcl/forms.h"

namespace Ui {
class TBusyDlg;
}

class TBusyDlg : public TForm, public BusyWindowView {
    Q_OBJECT
public:
    explicit TBusyDlg(QWidget* Owner = nullptr);
    ~TBusyDlg() override;

    std::unique_ptr<Ui::TBusyDlg> ui;
    QLabel* Image1;
    QLabel* Label1;
    TAnimate* Animate1;
    QProgressBar* ProgressBar1;

    // The progress bar shows only while this is true.
    bool showProgress = false;

    // Advances the bar by one and paints the window at once, so that progress shows while the
    // caller keeps the event loop busy; with a range of more than 100 items the bar is set and
    // painted once per hundredth of it.
    void stepProgress() override;

    // --- what the subsystems' windows ask of it (BusyWindowView) -------------------------------
    void setShowProgress(bool show) override { showProgress = show; }
    QProgressBar* progressBar() override { return ProgressBar1; }
    QLabel* label() override { return Label1; }
    void setAnimated(bool active) override { Animate1->SetActive(active); }
    void showBusy() override { Show(); }
    void closeBusy() override { Close(); }
    QWidget* asWidget() override { return this; }

    void FormCreate(QObject* Sender);
    void FormShow(QObject* Sender);
    void FormClose(QObject* Sender, TCloseAction& Action);

protected:
    void hideEvent(QHideEvent* e) override;

private:
    int shownValue_ = -1;   // the bar's value as last set (by stepProgress or the caller)
    int pendingSteps_ = 0;  // steps since then
};

extern TBusyDlg* BusyDlg;
