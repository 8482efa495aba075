#pragma once

#include <QByteArray>
#include <QString>

// The three ways this system turns XML character references back into text, side by
// side. They differ on purpose, each matching the text it reads:
//
//   fDecodificarRetorno   answers read by the flat reader (TLeitor): one pass, so a decoded
//                         "&" never starts a second reference ("&amp;lt;" stays "&lt;");
//                         &amp; &lt; &gt; &quot; &#39; and hexadecimal references &#xH;.
//                         &apos; is left as written.
//   fDecodificarSoap      text cut out of a SOAP answer (RotinasSoap): UTF-8, or Latin-1
//                         when the bytes are not UTF-8; the five XML entities and the HTML
//                         names of Portuguese letters (&aacute;, &ccedil;, ...), replaced one
//                         name after the other, "&amp;" first, as the services' pages
//                         have always been read.
//   fDecodificarAtributo  attribute values of a document being signed (TAssinadorXml):
//                         &lt; &gt; &quot; &apos;, then &amp; last, so "&amp;lt;" gives "&lt;".
namespace EntidadesXml {

[[nodiscard]] QString fDecodificarRetorno(const QString &texto);
[[nodiscard]] QString fDecodificarSoap(const QByteArray &texto);
[[nodiscard]] QString fDecodificarAtributo(QString valor);

} // namespace EntidadesXml
