#include "Utility/UI/ElidedLabel.h"

#include "Utility/UI/UiUtilities.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QtMath>
#include <QRegularExpression>

ElidedLabel::ElidedLabel(int widthInCharacters, QWidget* parent)
    : QLabel(parent), m_widthInCharacters(widthInCharacters)
{
    setTextFormat(Qt::PlainText);
}

void ElidedLabel::SetWholeText(const QString& text)
{
    m_whole = text;
    Elide();
    updateGeometry();
}

QString ElidedLabel::GetWholeText() const
{
    return m_whole;
}

QSize ElidedLabel::sizeHint() const
{
    // The cut measures in fractions of a pixel: a whole one more, so that
    // a text that fits shows whole.
    const QFontMetricsF metrics(font());
    const int text =
        qMin(qCeil(metrics.horizontalAdvance(FirstLine())), fontMetrics().averageCharWidth() * m_widthInCharacters);
    return QSize(WidthBesideText() + text, QLabel::sizeHint().height());
}

QSize ElidedLabel::minimumSizeHint() const
{
    // A toolbar squeezes a widget down to this before it moves it into
    // its "»" menu: a label that took less would cut even a short text.
    return sizeHint();
}

void ElidedLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    // A style sheet's font arrives after the text.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
    {
        Elide();
        updateGeometry();
    }
}

void ElidedLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    Elide();
}

QString ElidedLabel::FirstLine() const
{
    const int end = m_whole.indexOf(QRegularExpression(QStringLiteral("[\\n\\r\\x{2028}\\x{2029}]")));
    return end < 0 ? m_whole : m_whole.left(end) + QChar(0x2026);
}

int ElidedLabel::WidthBesideText() const
{
    // The frame and the style sheet's padding lie outside the contents.
    return width() - contentsRect().width() + 2 * margin();
}

void ElidedLabel::Elide()
{
    const QFontMetrics metrics = fontMetrics();
    const QString line = FirstLine();
    const QString shown = metrics.elidedText(line, Qt::ElideRight, qMax(0, width() - WidthBesideText()));
    if (shown != text())
        setText(shown);
    setToolTip(shown == m_whole ? QString() : UiUtilities::PlainToolTip(m_whole));
}
