/*
 * Applies the program's skin to the whole application and drives a one-second clock that writes
 * the date and time into two labels. Two skins are built in, both Fusion, one with a light palette
 * and one with a dark palette. Every other skin is a Qt style used with its own standard palette.
 * setSkin emits skinChanged only when the name differs from the last one set. The labels show
 * nothing until startClock is called.
 */
#include "shell/TFormData.h"

#include "ui/AppState.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace {

QPalette lightPalette()
{
    // Starts from Fusion's own palette and overrides only a few roles, leaving its text and bevel
    // colours as they are.
    QPalette p = QStyleFactory::create(QStringLiteral("Fusion"))->standardPalette();
    p.setColor(QPalette::Window, QColor(0xf3, 0xf5, 0xf8));
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, QColor(0xee, 0xf2, 0xf7));
    p.setColor(QPalette::Highlight, QColor(0x1f, 0x6f, 0xb2));
    p.setColor(QPalette::Button, QColor(0xe9, 0xed, 0xf2));
    p.setColor(QPalette::Link, QColor(0x1a, 0x56, 0xb0));
    return p;
}

QPalette darkPalette()
{
    // Sets the text, background and tooltip roles itself on a default palette, so no light-skin
    // colour is left in them.
    QPalette p;
    const QColor window(0x2b, 0x2f, 0x36), base(0x1f, 0x23, 0x29), text(0xe6, 0xe8, 0xeb);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::ToolTipBase, window);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, QColor(0x8a, 0x90, 0x99));
    p.setColor(QPalette::Highlight, QColor(0x3d, 0x8e, 0xd8));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor(0x7c, 0xb7, 0xff));
    // Frame lines and bevels: the defaults are a light skin's and shine white on dark.
    p.setColor(QPalette::Light, QColor(0x45, 0x4a, 0x53));
    p.setColor(QPalette::Midlight, QColor(0x3a, 0x3f, 0x47));
    p.setColor(QPalette::Mid, QColor(0x24, 0x27, 0x2d));
    p.setColor(QPalette::Dark, QColor(0x1a, 0x1d, 0x21));
    p.setColor(QPalette::Shadow, QColor(0x10, 0x12, 0x15));
    p.setColor(QPalette::LinkVisited, QColor(0xc0, 0x9c, 0xff));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x70, 0x76, 0x80));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x70, 0x76, 0x80));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x70, 0x76, 0x80));
    return p;
}

} // namespace

TFormData::TFormData(QObject *parent) : QObject(parent)
{
    m_clock.setInterval(1000);
    connect(&m_clock, &QTimer::timeout, this, &TFormData::tick);
    // The constructor applies the light skin, so the application has a known palette before any
    // window shows.
    setSkin(QLatin1String(kBuiltInSkin));
}

QStringList TFormData::skinNames()
{
    // The built-in names come first, then every style key that QStyleFactory offers on this
    // platform.
    QStringList names{QLatin1String(kBuiltInSkin), QStringLiteral("Talvoro Dark")};
    for (const QString &style : QStyleFactory::keys())
        names.append(style);
    return names;
}

void TFormData::setSkin(const QString &name)
{
    // An unknown name changes nothing and emits nothing.
    if (!skinNames().contains(name))
        return;
    if (name == QLatin1String(kBuiltInSkin) || name == QLatin1String("Talvoro Dark")) {
        // Both built-in skins are Fusion: between them only the palette changes, which spares
        // every widget a new style.
        if (QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) !=
            0)
            QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(name == QLatin1String(kBuiltInSkin) ? lightPalette()
                                                                     : darkPalette());
    } else {
        // A skin that is not built in takes its style's own palette, so a dark palette set earlier
        // does not linger.
        QStyle *style = QStyleFactory::create(name);
        QApplication::setStyle(style);
        QApplication::setPalette(style->standardPalette());
    }
    // Applying the current name again still resets the style and palette, but emits no signal.
    const bool changed = m_skin != name;
    m_skin = name;
    if (changed)
        emit skinChanged(name);
}

void TFormData::startClock(QLabel *dateLabel, QLabel *timeLabel)
{
    m_dateLabel = dateLabel;
    m_timeLabel = timeLabel;
    // One immediate tick fills the labels instead of leaving them blank for the first second.
    tick();
    m_clock.start();
}

void TFormData::tick()
{
    const QDateTime now = QDateTime::currentDateTime();
    myDate = now.date();
    // Day names, month names and AM/PM are always English, whatever the system locale: 14:05:09
    // shows as "Time Check: 2:05:09 PM ".
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    if (m_timeLabel)
        m_timeLabel->setText(QStringLiteral("Time Check: ") +
                             english.toString(now.time(), QStringLiteral("h:mm:ss AP")) +
                             QLatin1Char(' '));
    // Either label may be null; then only the other one is updated.
    if (m_dateLabel)
        m_dateLabel->setText(english.toString(now.date(), QStringLiteral("dddd MMMM d, yyyy")) +
                             QLatin1Char(' '));
}
