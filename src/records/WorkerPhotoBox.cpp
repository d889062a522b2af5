/*
 * Shows a worker's photo in a fixed-size frame and remembers where it came from, so that saving
 * knows which bytes to write. Each show method sets the source and path, then renders through
 * display(). chooseFile() and browse() switch the photo to a picked file and emit photoChosen().
 * bytesToStore() later turns the source back into bytes, reading the default picture or the chosen
 * file again at that moment instead of keeping what was shown.
 */
#include "records/WorkerPhotoBox.h"

#include "ui/Messages.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// 150 by 175 pixels; the Browse button gets the same width so the two line up.
constexpr QSize kPictureSize(150, 175);

QString fileName(bool male)
{
    // The same name is used in the folder beside the executable and in the built-in resources.
    return male ? QStringLiteral("male.jpg") : QStringLiteral("female.jpg");
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened yields an empty array, which every caller here treats as an
    // unreadable picture.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

WorkerPhotoBox::WorkerPhotoBox(QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    m_picture = new QLabel(this);
    // The fixed size is the area display() scales pictures into.
    m_picture->setFixedSize(kPictureSize);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setFrameShape(QFrame::StyledPanel);
    m_browse = new QPushButton(QStringLiteral("Browse"), this);
    m_browse->setFixedWidth(kPictureSize.width());
    column->addWidget(m_picture, 0, Qt::AlignHCenter);
    column->addWidget(m_browse, 0, Qt::AlignHCenter);
    connect(m_browse, &QPushButton::clicked, this, &WorkerPhotoBox::browse);
}

QString WorkerPhotoBox::defaultPicturePath(bool male)
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/DefaultImages/") +
           fileName(male);
}

QByteArray WorkerPhotoBox::defaultPictureBytes(bool male)
{
    QByteArray bytes = readAll(defaultPicturePath(male));
    if (bytes.isEmpty())
        bytes = readAll(QStringLiteral(":/DefaultImages/") + fileName(male));
    return bytes;
}

void WorkerPhotoBox::showDefault(bool male)
{
    m_source = male ? Source::DefaultMale : Source::DefaultFemale;
    // The path kept is the one beside the executable, even when the bytes came from the built-in
    // copy.
    m_imagePath = defaultPicturePath(male);
    display(QImage::fromData(defaultPictureBytes(male)));
}

void WorkerPhotoBox::showStored(const QByteArray &jpeg)
{
    m_source = Source::Stored;
    m_imagePath.clear();
    display(QImage::fromData(jpeg));
}

void WorkerPhotoBox::showNothing()
{
    m_source = Source::None;
    m_imagePath.clear();
    m_picture->clear();
}

bool WorkerPhotoBox::chooseFile(const QString &path)
{
    // The decoded bytes decide, not the file extension. A file that does not decode gives a null
    // image and is refused, leaving the previous photo, source and path unchanged.
    const QImage image = QImage::fromData(readAll(path));
    if (image.isNull()) {
        Messages::warning(this, QStringLiteral("The picture \"%1\" cannot be read. Please choose "
                                               "a JPEG picture.")
                                    .arg(path));
        return false;
    }
    m_source = Source::File;
    m_imagePath = path;
    display(image);
    emit photoChosen();
    return true;
}

void WorkerPhotoBox::browse()
{
    const QString path = QFileDialog::getOpenFileName(
        this, QString(), QString(),
        // Qt separates the patterns of one entry with spaces; capitals for cameras' files.
        QStringLiteral("All (*.jpg *.jpeg *.JPG *.JPEG);;JPEG Image File (*.jpg);;JPEG Image "
                       "File (*.jpeg);;JPEG Images (*.jpg);;JPEG Images (*.jpeg)"));
    // A cancelled dialog returns an empty path and changes nothing.
    if (!path.isEmpty())
        chooseFile(path);
}

std::optional<QByteArray> WorkerPhotoBox::bytesToStore()
{
    QByteArray bytes;
    // Copied first so that the error message can name the path that was shown.
    QString source = m_imagePath;
    switch (m_source) {
    case Source::DefaultMale:
    case Source::DefaultFemale:
        // Reads the default picture again, from the file or the built-in copy, for whichever
        // gender was shown.
        bytes = defaultPictureBytes(m_source == Source::DefaultMale);
        break;
    case Source::File:
        // Read again now: the file may have been moved or changed since it was chosen.
        bytes = readAll(m_imagePath);
        if (QImage::fromData(bytes).isNull())
            bytes.clear();
        break;
    case Source::None:
    case Source::Stored:
        // Nothing new to store: a stored photo stays where it is.
        break;
    }
    // Every case that left the bytes empty ends here: the user is told, and no value is returned.
    if (bytes.isEmpty()) {
        Messages::error(this, QStringLiteral("The picture \"%1\" cannot be read. Nothing was "
                                             "saved.")
                                  .arg(source));
        return std::nullopt;
    }
    return bytes;
}

void WorkerPhotoBox::setReadOnly(bool readOnly)
{
    m_browse->setVisible(!readOnly);
}

void WorkerPhotoBox::display(const QImage &image)
{
    // Bytes that would not decode leave the frame blank rather than keeping the previous picture.
    if (image.isNull()) {
        m_picture->clear();
        return;
    }
    // Scaled to the label's inner size while keeping the aspect ratio. A picture twice as tall as
    // it is wide fills the frame's height and takes half that as its width.
    m_picture->setPixmap(QPixmap::fromImage(image).scaled(
        m_picture->contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
