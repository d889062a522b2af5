#include "db/SqlText.h"

namespace SqlText {

QString likeLiteral(const QString &text)
{
    QString escaped = QStringLiteral("");
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            escaped.append(QLatin1Char('\\'));
        escaped.append(c);
    }
    return escaped;
}

} // namespace SqlText
