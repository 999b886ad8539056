#pragma once

#include "../support/FakeApplication.h"
#include "Application/Controller/ApplicationInstance.h"
#include "Application/UI/ApplicationStyle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QWidget>

namespace TestSupport
{

// The application the toolkit reaches, for the lifetime of a test class:
// a fake with preferences and the compiled-in pictures and style sheets.
class ToolkitFixture
{
public:
    ToolkitFixture()
    {
        ApplicationStyle::InitResources();
        // The preferences start at night, the program's own default; the
        // toolkit's tests begin from the day look and switch from there.
        m_application.m_preferences.SetDayMode(true);
        ApplicationInstance::Set(&m_application);
    }
    ~ToolkitFixture() { ApplicationInstance::Set(nullptr); }

    FakeApplication m_application;
};

// The button with the caption among the widget's children; null when
// there is none.
inline QAbstractButton* FindButton(QWidget* parent, const QString& text)
{
    const QList<QAbstractButton*> buttons = parent->findChildren<QAbstractButton*>();
    for (QAbstractButton* button : buttons)
    {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

} // namespace TestSupport
