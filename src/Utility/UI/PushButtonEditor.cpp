/*
 * Wraps one PushButtonTrevalo as a cell editor: the constructor sets it up, its clicks go out
 * again as Clicked, and SetChecked and IsChecked move the checked state in and out. The button is
 * a child of the editor, so Qt deletes the two together. It is also the focus proxy, and Space or
 * Select arriving at the editor itself is passed on to it in event.
 */
#include "Utility/UI/PushButtonEditor.h"

#include "Utility/UI/PushButtonTrevalo.h"
#include "Utility/UI/UiUtilities.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QVariant>

PushButtonEditor::PushButtonEditor(const QIcon& dayIcon, const QIcon& nightIcon, bool checkable, bool flat,
    QWidget* parent, const QString& text, const QSize& minimumSize, const QSize& maximumSize, const QString& styleClass,
    Qt::Alignment alignment)
    : QWidget(parent)
{
    m_button = new PushButtonTrevalo(this);
    m_button->SetIconDay(dayIcon);
    m_button->SetIconNight(nightIcon);
    m_button->setCheckable(checkable);
    m_button->setFlat(flat);
    if (!text.isEmpty())
        m_button->setText(text);
    if (!minimumSize.isNull())
        m_button->setMinimumSize(minimumSize);
    // Only 0 x 0 counts as null: a maximum of 80 x 0 would be set and leave the button no height.
    if (!maximumSize.isNull())
        m_button->setMaximumSize(maximumSize);
    QString buttonClass = styleClass;
    if (buttonClass.isEmpty())
        buttonClass = flat ? QStringLiteral("buttonKelvonFlat") : QStringLiteral("buttonKelvonDefaultNoText");
    m_button->setProperty("customStyle", buttonClass);

    setFocusProxy(m_button);
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->addWidget(m_button, 0, alignment);
    connect(m_button, &QPushButton::clicked, this, &PushButtonEditor::Clicked);
}

void PushButtonEditor::SetChecked(bool checked)
{
    // Without the blocker a change of state would emit toggled; the button repaints all the same.
    const QSignalBlocker blocker(m_button);
    m_button->setChecked(checked);
}

bool PushButtonEditor::IsChecked() const
{
    return m_button->isChecked();
}

void PushButtonEditor::SetText(const QString& text)
{
    const QSignalBlocker blocker(m_button);
    m_button->setText(text);
}

void PushButtonEditor::SetCustomStyle(const QString& styleClass)
{
    UiUtilities::SetCustomStyleSheet(m_button, styleClass);
}

PushButtonTrevalo* PushButtonEditor::GetButton() const
{
    return m_button;
}

bool PushButtonEditor::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
    {
        const auto* keyEvent = static_cast<QKeyEvent*>(event);
        if (keyEvent->key() == Qt::Key_Space || keyEvent->key() == Qt::Key_Select)
        {
            // Press and release are both passed on, as the button goes down on the one and clicks
            // on the other. The repeat flag goes along, so a held key gives a single click.
            QKeyEvent forwarded(keyEvent->type(), keyEvent->key(), keyEvent->modifiers(), keyEvent->text(),
                keyEvent->isAutoRepeat(), static_cast<ushort>(keyEvent->count()));
            QCoreApplication::sendEvent(m_button, &forwarded);
            // Returning true keeps the key from going on to the parent widget.
            return true;
        }
    }
    return QWidget::event(event);
}
