#include "grid/display/picturecontainer.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPixmap>

#include "platform/vcl/gridcanvas.h"

void THTMLPicture::LoadFromFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened raises the same Exception as bytes that cannot be decoded.
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Could not load image. Invalid format"));
    LoadFromBytes(file.readAll());
}

void THTMLPicture::LoadFromBytes(const QByteArray& bytes)
{
    bytes_ = bytes;
    frame_ = 1;
    // -2 marks the frame count as not yet counted for the new bytes.
    frameCount_ = -2;
    decode();
}

void THTMLPicture::LoadFromResourceName(const QString& name)
{
    const QString path = name.startsWith(QLatin1Char(':')) ? name : QStringLiteral(":/grid/") + name;
    QFile file(path);
    // A missing resource leaves the picture as it was and raises nothing.
    if (!file.open(QIODevice::ReadOnly))
        return;
    LoadFromBytes(file.readAll());
}

void THTMLPicture::LoadFromURL(const QString& source)
{
    const QString upper = source.toUpper();
    if (upper.startsWith(QLatin1String("RES://"))) {
        source_ = source;
        LoadFromResourceName(source.mid(6));
    } else if (upper.startsWith(QLatin1String("FILE://"))) {
        source_ = source;
        LoadFromFile(source.mid(7));
    } else if (!downloadStarted_) {
        TDownLoadThread::Start(*this, source);
    }
}

void TDownLoadThread::Start(THTMLPicture& Picture, const QString& URL)
{
    Picture.source_ = URL;
    Picture.downloadStarted_ = true;
}

void THTMLPicture::Assign(const THTMLPicture& other)
{
    if (&other == this)
        return;
    bytes_ = other.bytes_;
    frame_ = 1;
    frameCount_ = -2;
    Stretch = other.Stretch;
    // Empty bytes clear the image without decoding, because decode would raise. Only the bytes and
    // Stretch are copied; the source and the handlers stay as they were.
    if (bytes_.isEmpty())
        image_ = QImage();
    else
        decode();
}

int THTMLPicture::FrameCount() const
{
    if (!IsGIF())
        return -1;
    if (frameCount_ == -2) {
        // The reader walks the image's own blocks, so bytes inside the image data never count.
        QByteArray copy = bytes_;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "gif");
        // When the reader cannot tell the count (0 or less), every frame is read in order to count
        // them.
        int n = reader.imageCount();
        if (n <= 0) {
            n = 0;
            while (!reader.read().isNull())
                ++n;
        }
        frameCount_ = n;
    }
    return frameCount_;
}

void THTMLPicture::SetFrame(int value)
{
    // Values below 1 and the current frame are ignored. OnFrameChange fires only after decode
    // returns without raising.
    if (!IsGIF() || value < 1 || value == frame_)
        return;
    frame_ = value;
    decode();
    if (OnFrameChange)
        OnFrameChange();
}

void THTMLPicture::decode()
{
    QBuffer buffer(&bytes_);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QImage image;
    if (IsGIF() && frame_ > 1) {
        // Frames are read from the start, so frame 3 takes three reads. If the data runs out
        // first, image is null and decode raises.
        for (int i = 1; i <= frame_; ++i) {
            image = reader.read();
            if (image.isNull())
                break;
        }
    } else {
        image = reader.read();
    }
    // A failed decode clears the previous image before it raises.
    if (image.isNull()) {
        image_ = QImage();
        throw Exception(QStringLiteral("Could not load image. Invalid format"));
    }
    image_ = image;
}

void THTMLPicture::Draw(TGridCanvas& canvas, const QRect& rect) const
{
    if (image_.isNull())
        return;
    const QPixmap pixmap = QPixmap::fromImage(image_);
    // Without Stretch, the picture is drawn at its own size from the rectangle's top-left corner
    // and may reach past the rectangle.
    canvas.DrawPixmap(Stretch ? rect : QRect(rect.topLeft(), image_.size()), pixmap);
}

void TPictureItem::Assign(const TPictureItem& other)
{
    Name = other.Name;
    Tag = other.Tag;
    Picture.Assign(other.Picture);
}

TPictureItem& TPictureContainer::Add()
{
    items_.push_back(std::make_unique<TPictureItem>());
    return *items_.back();
}

THTMLPicture* TPictureContainer::FindPicture(const QString& name) const
{
    for (const auto& item : items_)
        if (item->Name.compare(name, Qt::CaseInsensitive) == 0)
            return &item->Picture;
    return nullptr;
}

THTMLPicture* THTMLPictureCache::FindPicture(const QString& source) const
{
    // The search runs from the back, so the most recently added picture with that source is the
    // one returned.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
        if ((*it)->Source() == source)
            return it->get();
    return nullptr;
}

THTMLPicture* THTMLPictureCache::AddPicture()
{
    items_.push_back(std::make_unique<THTMLPicture>());
    return items_.back().get();
}
