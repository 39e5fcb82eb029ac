#include "shell/busy.h"

#include <algorithm>

#include "ui_busy.h"

#include "core/mainimages.h"
#include "core/views.h"

TBusyDlg* BusyDlg = nullptr;

TBusyDlg::TBusyDlg(QWidget* Owner)
    : TForm(Owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      ui(std::make_unique<Ui::TBusyDlg>())
{
    ui->setupUi(this);
    Image1 = ui->Image1;
    Label1 = ui->Label1;
    Animate1 = ui->Animate1;
    ProgressBar1 = ui->ProgressBar1;
    Image1->setPixmap(BannerPicture(300, 60, QStringLiteral("Orvalo 5")));
    ProgressBar1->setMinimum(0);
    OnShow = [this](QObject* s) { FormShow(s); };
    OnClose = [this](QObject* s, TCloseAction& a) { FormClose(s, a); };
    FormCreate(this);
    RegisterView<BusyWindowView>(this);
}

void TBusyDlg::FormCreate(QObject*)
{
    showProgress = false;
}

void TBusyDlg::FormShow(QObject*)
{
    Animate1->SetActive(true);
    ProgressBar1->setVisible(showProgress);
    ProgressBar1->setValue(0);
}

void TBusyDlg::FormClose(QObject*, TCloseAction&)
{
    Animate1->SetActive(false);
}

void TBusyDlg::hideEvent(QHideEvent* e)
{
    // A window hidden without Close must not keep its animation running either.
    Animate1->SetActive(false);
    TForm::hideEvent(e);
}

void TBusyDlg::stepProgress()
{
    // The bar moves by hundredths of its range: a bar set and painted per item would cost more
    // than the items (a fill of thousands of rows). A value set by the caller starts anew.
    if (ProgressBar1->value() != shownValue_) {
        shownValue_ = ProgressBar1->value();
        pendingSteps_ = 0;
    }
    ++pendingSteps_;
    const int value = std::max(shownValue_, ProgressBar1->minimum()) + pendingSteps_;
    const int hundredth = std::max(1, (ProgressBar1->maximum() - ProgressBar1->minimum()) / 100);
    if (pendingSteps_ < hundredth && value < ProgressBar1->maximum())
        return;
    ProgressBar1->setValue(value);
    shownValue_ = ProgressBar1->value();
    pendingSteps_ = 0;
    if (isVisible())
        repaint();
}

TBusyDlg::~TBusyDlg()
{
    UnregisterView<BusyWindowView>(this);
}
