#include "Utility/UI/Menu.h"
#include "kvCore/ShownText.h"

#include <QVariant>
#include <QLabel>
#include <QWidgetAction>

Menu::Menu(QWidget* parent) : QMenu(parent) {}

void Menu::addSection(const QString& text)
{
    auto* label = new QLabel(ShownText::Line(text));

    // A section may carry a dock's title, which may name a group.
    label->setTextFormat(Qt::PlainText);
    label->setProperty("customStyle", QStringLiteral("labelKelvonMenuSection"));
    label->setFocusPolicy(Qt::NoFocus);
    auto* action = new QWidgetAction(this);
    action->setDefaultWidget(label);
    action->setSeparator(true);
    addAction(action);
}
