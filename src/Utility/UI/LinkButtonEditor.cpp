/*
 * Lays out a fixed-size checkable button and a caption in a row and reports the user's clicks as
 * ButtonClicked. The button itself holds the checked state, so there is no second copy to keep in
 * step.
 */
#include "Utility/UI/LinkButtonEditor.h"

#include "Utility/UI/PushButtonTrevalo.h"
#include "Utility/UI/UiUtilities.h"
#include "kvCore/ShownText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVariant>

LinkButtonEditor::LinkButtonEditor(const QIcon& dayIcon, const QIcon& nightIcon, bool hideCaption, QWidget* parent)
    : QWidget(parent)
{
    m_button = new PushButtonTrevalo(this);
    m_button->setCheckable(true);
    m_button->setFixedSize(23, 23);
    m_button->SetIconDay(dayIcon);
    m_button->SetIconNight(nightIcon);
    m_button->setProperty("customStyle", QStringLiteral("buttonKelvonDefaultNoText"));
    m_caption = new QLabel(this);
    // The caption is the model's text (a cabinet's name): never markup.
    m_caption->setTextFormat(Qt::PlainText);
    m_caption->setFixedWidth(50);
    // A hidden caption keeps its 50 pixels, so buttons stay in line between rows with and without
    // one. The row takes 5 + 23 + 12 + 50 + 3 = 93 pixels.
    UiUtilities::SetRetainSizeWhenHidden(m_caption, true);
    m_caption->setProperty("customStyle", QStringLiteral("labelKelvonDefault"));
    m_caption->setVisible(!hideCaption);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_button);
    layout->addWidget(m_caption);
    setContentsMargins(5, 0, 3, 0);
    setFocusPolicy(Qt::StrongFocus);
    // Focus given to the editor lands on the button, so the keyboard can toggle it.
    setFocusProxy(m_button);
    // clicked comes from the user and not from setChecked, so loading a state never reports a
    // click.
    connect(m_button, &QPushButton::clicked, this, &LinkButtonEditor::ButtonClicked);
}

bool LinkButtonEditor::IsChecked() const
{
    return m_button->isChecked();
}

void LinkButtonEditor::SetChecked(bool checked)
{
    const QSignalBlocker blocker(m_button);
    m_button->setChecked(checked);
}

QString LinkButtonEditor::GetText() const
{
    return m_caption->text();
}

void LinkButtonEditor::SetText(const QString& text)
{
    m_caption->setText(ShownText::Line(text));
}

void LinkButtonEditor::setEnabled(bool enabled)
{
    QWidget::setEnabled(enabled);
    // Qt remembers a child disabled by its own call, so the button must also be enabled by its own
    // call.
    m_button->setEnabled(enabled);
}

PushButtonTrevalo* LinkButtonEditor::GetButton() const
{
    return m_button;
}

QLabel* LinkButtonEditor::GetCaption() const
{
    return m_caption;
}
