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

// The day or the night look, with its style sheet, while it lives; then the
// toolkit's day look without a sheet again.
class ScopedLook
{
public:
    ScopedLook(ToolkitFixture& fixture, bool day) : m_fixture(fixture)
    {
        m_fixture.m_application.m_preferences.SetDayMode(day);
        qApp->setStyleSheet(ApplicationStyle::StyleSheet(day));
    }
    ~ScopedLook()
    {
        qApp->setStyleSheet(QString());
        m_fixture.m_application.m_preferences.SetDayMode(true);
    }
    ScopedLook(const ScopedLook&) = delete;
    ScopedLook& operator=(const ScopedLook&) = delete;

private:
    ToolkitFixture& m_fixture;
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
