#include "Utility/UI/CaptionLabel.h"

#include "Utility/UI/UiUtilities.h"
#include "kvCore/ShownText.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QtMath>

CaptionLabel::CaptionLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    // Down to the least characters where the row is short.
    setSizePolicy(QSizePolicy::Preferred, sizePolicy().verticalPolicy());
}

void CaptionLabel::SetNamedCaption(const QString& name, std::function<QString(const QString&)> text)
{
    m_name = ShownText::Line(name);
    m_text = std::move(text);
    Fit();
    updateGeometry();
}

void CaptionLabel::SetLeastCharacters(int characters)
{
    m_leastCharacters = characters;
    updateGeometry();
}

QSize CaptionLabel::sizeHint() const
{
    if (!m_text)
        return QLabel::sizeHint();
    return QSize(WidthWith(UiUtilities::CaptionNameCharacters), QLabel::sizeHint().height());
}

QSize CaptionLabel::minimumSizeHint() const
{
    if (!m_text)
        return QLabel::minimumSizeHint();
    return QSize(WidthWith(m_leastCharacters), QLabel::minimumSizeHint().height());
}

void CaptionLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    // A style sheet's font arrives after the text.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
    {
        Fit();
        updateGeometry();
    }
}

void CaptionLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    Fit();
}

void CaptionLabel::showEvent(QShowEvent* event)
{
    QLabel::showEvent(event);
    // A layout may have given the label its width while it was hidden.
    Fit();
}

QString CaptionLabel::CaptionWithin(int room) const
{
    const int forName = room - TextWidth(m_text(QString()));
    if (TextWidth(m_text(m_name)) <= room)
        return m_text(m_name);
    return m_text(fontMetrics().elidedText(m_name, Qt::ElideRight, qMax(0, forName - 1)));
}

int CaptionLabel::WidthWith(int characters) const
{
    const QString name = UiUtilities::CaptionName(m_name, fontMetrics(), characters);
    return WidthBesideText() + TextWidth(m_text(name));
}

int CaptionLabel::WidthBesideText() const
{
    // What QLabel asks for beside the box of the text it shows: its frame,
    // margins and the style sheet's padding.
    return QLabel::sizeHint().width() - TextWidth(text());
}

int CaptionLabel::TextWidth(const QString& text) const
{
    // The cut measures the advance in fractions of a pixel; the label draws
    // the glyphs' whole boxes, which may reach past it: the wider of both.
    return qMax(qCeil(QFontMetricsF(font()).horizontalAdvance(text)),
        fontMetrics().boundingRect(QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX), Qt::AlignLeft, text).width());
}

void CaptionLabel::Fit()
{
    if (!m_text)
        return;
    // Until a layout gives it a width on its show, the width it asks for.
    const int room = (isVisible() ? width() : sizeHint().width()) - WidthBesideText();
    const QString shown = CaptionWithin(room);
    if (shown != text())
        setText(shown);
    const QString whole = m_text(m_name);
    setToolTip(shown == whole ? QString() : UiUtilities::PlainToolTip(whole));
}
