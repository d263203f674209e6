#include "data/TextDecoding.h"

#include <QStringDecoder>

namespace data {

QString DecodeText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError()) {
        // Qt reads GB18030 through ICU; a build without it keeps what UTF-8 made of the bytes.
        QStringDecoder gb("GB18030", QStringConverter::Flag::Stateless);
        if (gb.isValid())
            text = gb(bytes);
    }
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

} // namespace data
