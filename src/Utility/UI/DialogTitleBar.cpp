/*
 * Shows a title and lets the user drag the dialog by it. A press stores where in the parent frame
 * it landed, and a move then places the dialog at the cursor's screen position less that offset.
 */
#include "Utility/UI/DialogTitleBar.h"
#include "kvCore/ShownText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace kvDialogs
{
DialogTitleBar::DialogTitleBar(QWidget* parent) : QWidget(parent)
{
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    setMinimumHeight(40);
    setupDialogTitleBar();
}

void DialogTitleBar::setupDialogTitleBar()
{
    constexpr int stretchFactor = 500;
    m_layout = new QHBoxLayout(this);
    m_titleLabel = new QLabel(this);
    // A title may name what the user or a file named: text, never markup.
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_layout->insertWidget(0, m_titleLabel);
    m_layout->insertStretch(1, stretchFactor);
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(7, 2, 7, 2);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QString DialogTitleBar::dialogTitle() const
{
    return m_titleLabel->text();
}

void DialogTitleBar::setDialogTitle(const QString& title)
{
    m_titleLabel->setText(ShownText::Line(title));
}

void DialogTitleBar::mousePressEvent(QMouseEvent* event)
{
    m_pressPosition = mapToParent(event->pos());
}

void DialogTitleBar::mouseMoveEvent(QMouseEvent* event)
{
    QWidget* frame = parentWidget();
    // For example, a press at (50, 10) in the frame and a cursor now at (450, 310) on the screen
    // move the dialog to (400, 300).
    QWidget* dialog = frame ? frame->parentWidget() : nullptr;
    if (dialog)
        dialog->move(event->globalPos() - m_pressPosition);
}
} // namespace kvDialogs
