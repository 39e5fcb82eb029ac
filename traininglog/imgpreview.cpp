/*
 * A dialog that shows one picture at its own size inside a frameless scroll box, with a button
 * that closes it. It is centred on the primary screen when built. The destructor clears the global
 * imgPreview pointer only when it points at this dialog, so the global does not keep pointing at a
 * destroyed window.
 */
#include "traininglog/imgpreview.h"

#include "ui_imgpreview.h"

#include <QGuiApplication>
#include <QScreen>

#include "platform/vcl/events.h"

TimgPreview* imgPreview = nullptr;

TimgPreview::TimgPreview(QWidget* Owner) : TForm(Owner, Qt::Dialog), ui(std::make_unique<Ui::TimgPreview>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("imgPreview"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    ScrollBox1 = ui->ScrollBox1;
    Image1 = ui->Image1;
    Button1 = ui->Button1;
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    ScrollBox1->setWidgetResizable(false);
    connect(Button1, &QPushButton::clicked, this,
            [this, h = Handler(this, &TimgPreview::Button1Click)] { h(Button1); });
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TimgPreview::~TimgPreview()
{
    if (imgPreview == this)
        imgPreview = nullptr;
}

// A null image empties the label and shrinks it to nothing. The scroll box does not resize its
// content, so the label's size alone sets what can be scrolled; without the resize, the earlier
// picture's size would remain.
void TimgPreview::SetPicture(const QImage& picture)
{
    if (picture.isNull()) {
        Image1->clear();
        Image1->resize(0, 0);
        return;
    }
    Image1->setPixmap(QPixmap::fromImage(picture));
    Image1->resize(picture.size());
}

void TimgPreview::Button1Click(QObject*)
{
    Close();
}
