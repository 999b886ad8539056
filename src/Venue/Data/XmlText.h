#pragma once

#include <QDomElement>
#include <QDomNamedNodeMap>
#include <QString>

namespace XmlText
{

// text with every character that XML 1.0 cannot hold (control characters
// other than tab, line feed and carriage return, lone surrogates, U+FFFE
// and U+FFFF) replaced by U+FFFD, so that the written document stays
// well-formed for every reader.
inline QString Sanitized(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (int i = 0; i < text.size(); ++i)
    {
        const QChar c = text.at(i);
        const ushort u = c.unicode();
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
        {
            result.append(c);
            result.append(text.at(++i));
            continue;
        }
        const bool allowed =
            u == 0x9 || u == 0xA || u == 0xD || (u >= 0x20 && u <= 0xD7FF) || (u >= 0xE000 && u <= 0xFFFD);
        result.append(allowed ? c : QChar(QChar::ReplacementCharacter));
    }
    return result;
}

// Sanitized applied to every attribute value and text below element,
// element included.
inline void SanitizeTree(QDomElement element)
{
    const QDomNamedNodeMap attributes = element.attributes();
    for (int i = 0; i < attributes.count(); ++i)
    {
        QDomAttr attribute = attributes.item(i).toAttr();
        attribute.setValue(Sanitized(attribute.value()));
    }
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling())
    {
        if (child.isElement())
            SanitizeTree(child.toElement());
        else if (child.isCharacterData())
        {
            QDomCharacterData text = child.toCharacterData();
            text.setData(Sanitized(text.data()));
        }
    }
}

} // namespace XmlText
