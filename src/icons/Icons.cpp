/*
 * Looks up icons among the built-in resources under :/icons/light and :/icons/dark. named returns
 * a null icon when the light file is missing, a plain icon when only the light file exists, and
 * otherwise an icon backed by SkinnedEngine. That engine calls darkPalette on every paint, pixmap
 * and size request and forwards the call to the matching file. arrow maps each direction to a
 * fixed icon name.
 */
#include "icons/Icons.h"

#include <QFile>
#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>

namespace Icons {
namespace {

QString resourcePath(const QString &variant, const QString &name)
{
    // For example variant "dark" and name "go-up" give ":/icons/dark/go-up.svg".
    return QStringLiteral(":/icons/%1/%2.svg").arg(variant, name);
}

// Draws the light or the dark file of one icon, whichever suits the palette at the moment of
// drawing, so icons made before a skin change follow it.
class SkinnedEngine : public QIconEngine
{
public:
    SkinnedEngine(const QIcon &light, const QIcon &dark) : m_light(light), m_dark(dark) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        current().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return current().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return current().actualSize(size, mode, state);
    }
    // The clone carries copies of both icons, so it switches with the palette as the original
    // does.
    QIconEngine *clone() const override { return new SkinnedEngine(m_light, m_dark); }
    QString key() const override { return QStringLiteral("TalvoroSkinned"); }
    // Only the light icon decides nullness; named never builds this engine without a light file.
    bool isNull() override { return m_light.isNull(); }

private:
    const QIcon &current() const { return darkPalette() ? m_dark : m_light; }

    QIcon m_light;
    QIcon m_dark;
};

} // namespace

bool darkPalette()
{
    const QPalette palette = QGuiApplication::palette();
    // Strictly less, so a window and text of equal lightness count as light.
    return palette.color(QPalette::Window).lightness() <
           palette.color(QPalette::WindowText).lightness();
}

QIcon named(const QString &name)
{
    const QString light = resourcePath(QStringLiteral("light"), name);
    if (!QFile::exists(light))
        return {};
    const QString dark = resourcePath(QStringLiteral("dark"), name);
    if (!QFile::exists(dark))
        return QIcon(light);
    return QIcon(new SkinnedEngine(QIcon(light), QIcon(dark)));
}

QIcon arrow(Arrow direction)
{
    switch (direction) {
    case Arrow::Left:
        return named(QStringLiteral("go-previous"));
    case Arrow::Right:
        return named(QStringLiteral("go-next"));
    case Arrow::Up:
        return named(QStringLiteral("go-up"));
    case Arrow::Down:
        return named(QStringLiteral("go-down"));
    case Arrow::First:
        return named(QStringLiteral("go-first"));
    case Arrow::Last:
        return named(QStringLiteral("go-last"));
    }
    return {};
}

} // namespace Icons
