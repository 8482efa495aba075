#pragma once

#include <QString>
#include <QStringView>

// The bounds of an answer of the tax authority, checked in one pass over its text
// before any reader builds a thing from it: the reader's memory then stays a small
// multiple of the answer's size.
namespace LimitesRetorno {

// A batch holds at most 100 events in layout 1.03.x, so its answer does too.
inline constexpr int MaximoEventosLote = 100;
// The longest run of text between two marks ('<' or '>'): fields of the layout go up to
// 255 characters; the signature's certificate in base64 takes a few thousand. Text,
// comment or CDATA beyond this is no answer of the layout.
inline constexpr qsizetype MaiorTrecho = 16 * 1024;

// Empty when the text is within the bounds; otherwise the message that refuses it.
[[nodiscard]] QString fRecusa(QStringView texto);

} // namespace LimitesRetorno
