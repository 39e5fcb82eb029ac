#include "shell/busy.h"

#include "ui_busy.h"

#include "core/mainimages.h"
#include "core/views.h"

TBusyDlg* BusyDlg = nullptr;

TBusyDlg::TBusyDlg(QWidget* Owner)
    : TForm(Owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint), ui(std::make_unique<Ui::TBusyDlg>())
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
    ProgressBar1->setValue(ProgressBar1->value() + 1);
    if (isVisible())
        repaint();
}

TBusyDlg::~TBusyDlg()
{
    UnregisterView<BusyWindowView>(this);
}
