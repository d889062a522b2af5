#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>
#include <optional>

class QImage;
class QLabel;
class QPushButton;

// The worker's photograph with its "Browse" button.
//
// The photo comes from one of three places: a default picture (male or female) shipped in
// "DefaultImages" beside the executable, with a copy built into the program for when those
// files are missing; a JPEG file chosen with "Browse"; or the photo stored with the worker.
// imagePath() is the file a new photo is read from; it is empty for a stored photo.
class WorkerPhotoBox : public QWidget
{
    Q_OBJECT

public:
    explicit WorkerPhotoBox(QWidget *parent = nullptr);

    // The default picture file of a gender, beside the executable.
    static QString defaultPicturePath(bool male);
    // Its bytes: the file beside the executable, else the built-in copy; empty if neither.
    static QByteArray defaultPictureBytes(bool male);

    void showDefault(bool male);
    void showStored(const QByteArray &jpeg);
    void showNothing();

    // Shows the file and makes it the photo to store. A file that is not a readable picture is
    // refused with a message; returns whether it was taken.
    bool chooseFile(const QString &path);
    // The file dialog of "Browse", then chooseFile().
    void browse();

    const QString &imagePath() const { return m_imagePath; }
    bool isDefault() const
    {
        return m_source == Source::DefaultMale || m_source == Source::DefaultFemale;
    }
    // A file was chosen with "Browse".
    bool isChosenFile() const { return m_source == Source::File; }

    // The bytes to store for the photo shown (default or chosen file). None, after telling the
    // user, when they cannot be read: then nothing may be saved.
    std::optional<QByteArray> bytesToStore();

    void setReadOnly(bool readOnly);
    QPushButton *browseButton() const { return m_browse; }

signals:
    void photoChosen();

private:
    enum class Source { None, DefaultMale, DefaultFemale, File, Stored };

    void display(const QImage &image);

    Source m_source = Source::None;
    QString m_imagePath;
    QLabel *m_picture;
    QPushButton *m_browse;
};
