#include "Utility/UI/ElidedLabel.h"

#include "Utility/UI/UiUtilities.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QtMath>
#include <QRegularExpression>

namespace
{
// The characters a squeezed label keeps at least.
constexpr int LeastCharacters = 4;
} // namespace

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
    const int text = qMin(TextWidth(FirstLine()), fontMetrics().averageCharWidth() * m_widthInCharacters);
    return QSize(WidthBesideText() + text, QLabel::sizeHint().height());
}

QSize ElidedLabel::minimumSizeHint() const
{
    // A toolbar short of room squeezes a widget towards this before it
    // moves it into its "»" menu: a few characters and the "…".
    const QSize hint = sizeHint();
    const QFontMetrics metrics = fontMetrics();
    const int least =
        WidthBesideText() + metrics.averageCharWidth() * LeastCharacters + metrics.horizontalAdvance(QChar(0x2026));
    return QSize(qMin(hint.width(), least), hint.height());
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

void ElidedLabel::showEvent(QShowEvent* event)
{
    QLabel::showEvent(event);
    // A layout may give the label its width while it is hidden (a tool bar
    // short of room hides and shows its widgets as it lays them out): the
    // cut made then was for the width it asks for.
    Elide();
}

QString ElidedLabel::FirstLine() const
{
    const int end = m_whole.indexOf(QRegularExpression(QStringLiteral("[\\n\\r\\x{2028}\\x{2029}]")));
    return end < 0 ? m_whole : m_whole.left(end) + QChar(0x2026);
}

int ElidedLabel::WidthBesideText() const
{
    // What QLabel asks for beside the box of the text it shows: its frame,
    // margins and the style sheet's padding (which its contents rectangle
    // leaves out).
    return QLabel::sizeHint().width() - TextWidth(text());
}

int ElidedLabel::TextWidth(const QString& text) const
{
    // The cut measures the advance in fractions of a pixel; the label draws
    // the glyphs' whole boxes, which may reach past it: the wider of both.
    return qMax(qCeil(QFontMetricsF(font()).horizontalAdvance(text)),
        fontMetrics().boundingRect(QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX), Qt::AlignLeft, text).width());
}

void ElidedLabel::Elide()
{
    const QFontMetrics metrics = fontMetrics();
    const QString line = FirstLine();
    // Until a layout gives it a width on its show, the width it asks for.
    const int room = (isVisible() ? width() : sizeHint().width()) - WidthBesideText();
    const QString shown = TextWidth(line) <= room ? line : metrics.elidedText(line, Qt::ElideRight, qMax(0, room - 1));
    if (shown != text())
        setText(shown);
    setToolTip(shown == m_whole ? QString() : UiUtilities::PlainToolTip(m_whole));
}
