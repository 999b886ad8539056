#pragma once

#include "Venue/UI/EditorCommand.h"

// The shape of a command that sets one value of one element: it keeps the
// value before and the value after, redo sets the new value and undo the
// old one on the element that bears the command's name.
template <class Value, class Element = RoomObject>
class RoomObjectValueCommand : public EditorCommand
{
public:
    void undo() override { Step(m_oldValue); }
    void redo() override { Step(m_newValue); }

protected:
    RoomObjectValueCommand(const Element& element, const Value& oldValue, const Value& newValue, Home home)
        : EditorCommand(&element, home), m_oldValue(oldValue), m_newValue(newValue)
    {
    }

    // Sets value on the element; false when the model refused it (the step
    // is refused then).
    virtual bool Apply(Element& element, const Value& value) = 0;

private:
    void Step(const Value& value)
    {
        if (Element* element = GetRoomObjectForStep<Element>())
            if (!Apply(*element, value))
                Refuse(QStringLiteral("the venue refused the value"));
    }

    Value m_oldValue;
    Value m_newValue;
};

// A value command of one element kind that sets a double through one of the
// kind's setters.
template <class Element>
class RoomObjectSetterCommand : public RoomObjectValueCommand<double, Element>
{
protected:
    using Setter = void (Element::*)(double);

    RoomObjectSetterCommand(const Element& element, double oldValue, double newValue, Setter setter,
        const QString& text, EditorCommand::Home home)
        : RoomObjectValueCommand<double, Element>(element, oldValue, newValue, home), m_setter(setter)
    {
        this->setText(text);
    }

    bool Apply(Element& element, const double& value) override
    {
        (element.*m_setter)(value);
        return true;
    }

private:
    Setter m_setter;
};
