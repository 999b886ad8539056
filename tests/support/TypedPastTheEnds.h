#pragma once

#include "FocusWalk.h"
#include "Utility/Controller/Units.h"
#include "Utility/UI/DoubleSpinBox.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>

// A value typed past an end of a field's range is either taken as typed
// or told about: the user is never left to find the field showing another
// value than the one typed.
namespace TestSupport
{
// Counts the message boxes that show while it lives, and closes each as
// it shows, as a user's OK does.
class MessageBoxesTold : public QObject
{
public:
    MessageBoxesTold() { qApp->installEventFilter(this); }
    ~MessageBoxesTold() override { qApp->removeEventFilter(this); }
    int Count() const { return titles.size(); }
    QStringList titles;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()
            && (watched->inherits("kvDialogs::TrevaloMessageBox") || watched->inherits("QMessageBox")))
        {
            auto* box = static_cast<QWidget*>(watched);
            titles << box->windowTitle();
            const QPointer<QWidget> shown(box);
            QTimer::singleShot(0, box, [shown] {
                if (auto* dialog = qobject_cast<QDialog*>(shown.data()))
                    dialog->reject();
                else if (shown)
                    shown->close();
            });
        }
        return QObject::eventFilter(watched, event);
    }
};

// Types text into a field as a user does (a line edit's text selected,
// the keys), then Tab; the text the field showed once the keys were typed
// goes to shownTyped.
inline bool TypeAndTab(QWidget* field, const QString& text, QString* shownTyped)
{
    // A box that showed for the value before may have left its window
    // inactive.
    QWidget* window = field->window();
    if (!window->isActiveWindow())
    {
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            return false;
    }
    field->setFocus(Qt::TabFocusReason);
    if (!QTest::qWaitFor([field] { return field->hasFocus(); }, 2000))
        return false;
    auto* line = qobject_cast<QLineEdit*>(field);
    if (line)
        line->selectAll();
    QTest::keyClicks(field, text);
    if (shownTyped && line)
        *shownTyped = line->text();
    if (field->hasFocus())
        QTest::keyClick(field, Qt::Key_Tab);
    // A box that shows takes a turn or two to be closed.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return true;
}

// Types into every shown numeric field under root that takes typing (the
// program's DoubleSpinBox, Qt's spin boxes, line edits that show a number,
// boxes whose entries are numbers) a value past each end of its range,
// then Tab, and names the fields that then showed another
// value than the one typed while told() did not grow. A value within a
// turn typed into an angle field may show as the same direction. A Qt
// spin box's validator may refuse the keys of a value past its range: the
// typed text never shows, and nothing is left to tell. checked counts the
// values typed, fields (when given) gets the fields typed into.
inline QStringList TakenOtherwiseWithoutAWord(
    QWidget* root, const std::function<int()>& told, const QString& where, int* checked, QStringList* fields = nullptr)
{
    // Beyond every range of the program's fields (and more than a turn of
    // an angle's).
    constexpr double FarBeyond = 99999.0;
    QStringList faults;
    const auto fault = [&](const QWidget* widget, const QString& typed, const QString& shown) {
        faults << QStringLiteral("%1: %2 took \"%3\" as \"%4\" without a word")
                      .arg(where, DescribeWidget(widget), typed, shown);
    };
    // A typed value may make a panel anew: each field is checked while it
    // is there.
    QList<QPointer<DoubleSpinBox>> boxes;
    for (DoubleSpinBox* box : root->findChildren<DoubleSpinBox*>())
        boxes << box;
    QList<QPointer<QAbstractSpinBox>> spins;
    for (QAbstractSpinBox* spin : root->findChildren<QAbstractSpinBox*>())
        spins << spin;
    for (const QPointer<DoubleSpinBox>& box : boxes)
    {
        if (!box)
            continue;
        QLineEdit* field = box->GetLineEdit();
        if (!box->isVisible() || !field->isVisible() || !field->isEnabled() || field->isReadOnly())
            continue;
        // One past each end, on the fields' usual grid. A single end is a
        // minimum when the value lies above it, a maximum below it; at it,
        // either. Past an end the field does not know (the model's) lies
        // a value far beyond what any field takes.
        const QList<double> ends = box->GetRangeEnds();
        QList<double> pasts;
        if (ends.size() == 2)
            pasts << ends.first() - 1.0 << ends.last() + 1.0;
        else if (ends.size() == 1)
        {
            const double value = box->GetStoredValue();
            if (value >= ends.first())
                pasts << ends.first() - 1.0 << FarBeyond;
            if (value <= ends.first())
                pasts << ends.first() + 1.0 << -FarBeyond;
        }
        else
            pasts << -FarBeyond << FarBeyond;
        if (fields)
            fields->append(where + QStringLiteral(": ") + DescribeWidget(box));
        for (const double past : pasts)
        {
            const QString typed = box->TextOf(past);
            const int before = told();
            QString shownTyped;
            if (!TypeAndTab(field, typed, &shownTyped))
            {
                faults << QStringLiteral("%1: %2 took no focus").arg(where, DescribeWidget(box));
                continue;
            }
            if (!box)
                break;
            ++*checked;
            const QString shown = field->text();
            bool sameDirection = false;
            if (box->GetUnit() == Units::Angle && std::abs(past) <= 360.0)
            {
                for (const double turn : {-360.0, 360.0})
                    sameDirection = sameDirection || shown == box->TextOf(past + turn);
            }
            if (shown != typed && !sameDirection && told() == before)
                fault(box, typed, shown);
        }
    }
    for (const QPointer<QAbstractSpinBox>& spin : spins)
    {
        if (!spin)
            continue;
        QLineEdit* field = spin->findChild<QLineEdit*>();
        const QVariant minimum = spin->property("minimum");
        const QVariant maximum = spin->property("maximum");
        if (!field || !spin->isVisible() || !spin->isEnabled() || spin->isReadOnly() || !minimum.isValid()
            || !maximum.isValid() || minimum.userType() == QMetaType::QDateTime
            || minimum.userType() == QMetaType::QDate || minimum.userType() == QMetaType::QTime)
            continue;
        const int decimals = spin->property("decimals").isValid() ? spin->property("decimals").toInt() : 0;
        if (fields)
            fields->append(where + QStringLiteral(": ") + DescribeWidget(spin));
        for (const double past : {minimum.toDouble() - 1.0, maximum.toDouble() + 1.0})
        {
            const QString typed = spin->locale().toString(past, 'f', decimals);
            const int before = told();
            QString shownTyped;
            if (!TypeAndTab(field, typed, &shownTyped))
            {
                faults << QStringLiteral("%1: %2 took no focus").arg(where, DescribeWidget(spin));
                continue;
            }
            if (!spin)
                break;
            ++*checked;
            // The validator refused the keys: the typed value never showed.
            if (!shownTyped.contains(typed))
                continue;
            const double shown = spin->property("value").toDouble();
            if (std::abs(shown - past) > 1e-9 && told() == before)
                fault(spin, typed, spin->text());
        }
    }
    // The program's other numeric fields: line edits that show a number,
    // with or without its unit. Past ends they do not know lie values far
    // beyond any.
    const QRegularExpression number(QStringLiteral("^\\s*([-+]?\\d+(?:[.,]\\d+)?)\\s*[^\\d\\s]{0,4}\\s*$"));
    QList<QPointer<QLineEdit>> lines;
    // A table's cell editors follow the table's rules, not a field's.
    const auto inTable = [](const QWidget* widget) {
        for (const QWidget* up = widget->parentWidget(); up; up = up->parentWidget())
            if (qobject_cast<const QAbstractItemView*>(up))
                return true;
        return false;
    };
    for (QLineEdit* line : root->findChildren<QLineEdit*>())
    {
        if (!qobject_cast<DoubleSpinBox*>(line->parentWidget())
            && !qobject_cast<QAbstractSpinBox*>(line->parentWidget()) && !inTable(line))
            lines << line;
    }
    for (const QPointer<QLineEdit>& line : lines)
    {
        if (!line || !line->isVisible() || !line->isEnabled() || line->isReadOnly()
            || !number.match(line->text()).hasMatch())
            continue;
        if (fields)
            fields->append(where + QStringLiteral(": ") + DescribeWidget(line));
        for (const double past : {-FarBeyond, FarBeyond})
        {
            const QString typed = QString::number(past, 'f', 0);
            const int before = told();
            QString shownTyped;
            if (!TypeAndTab(line, typed, &shownTyped))
            {
                faults << QStringLiteral("%1: %2 took no focus").arg(where, DescribeWidget(line));
                continue;
            }
            if (!line)
                break;
            ++*checked;
            if (!shownTyped.contains(typed))
                continue;
            const QRegularExpressionMatch shown = number.match(line->text());
            bool read = false;
            const double value =
                shown.hasMatch() ? shown.captured(1).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&read) : 0.0;
            if ((!read || std::abs(value - past) > 1e-9) && told() == before)
                fault(line, typed, line->text());
        }
    }
    // Boxes of numbered entries (quarter turns, a list of angles): a
    // number typed on one selects the entry of that number or is told
    // about. Qt's own search by the entries' first characters would pick
    // "270" for 271, or stay silent on -1. One past each end of the
    // entries is typed.
    QList<QPointer<QComboBox>> combos;
    for (QComboBox* combo : root->findChildren<QComboBox*>())
    {
        if (!combo->isEditable() && !inTable(combo))
            combos << combo;
    }
    const auto valueOf = [&number](const QString& text, double* value) {
        const QRegularExpressionMatch match = number.match(text);
        bool read = false;
        if (match.hasMatch())
            *value = match.captured(1).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&read);
        return read;
    };
    for (const QPointer<QComboBox>& combo : combos)
    {
        if (!combo || !combo->isVisible() || !combo->isEnabled() || combo->count() < 2)
            continue;
        QList<double> values;
        for (int entry = 0; entry < combo->count(); ++entry)
        {
            double value = 0.0;
            if (!valueOf(combo->itemText(entry), &value))
            {
                values.clear();
                break;
            }
            values << value;
        }
        if (values.isEmpty())
            continue;
        if (fields)
            fields->append(where + QStringLiteral(": ") + DescribeWidget(combo));
        const double lowest = *std::min_element(values.cbegin(), values.cend());
        const double highest = *std::max_element(values.cbegin(), values.cend());
        for (const double past : {lowest - 1.0, highest + 1.0})
        {
            const QString typed = QString::number(past, 'f', 0);
            const QString before = combo->currentText();
            const int toldBefore = told();
            if (!TypeAndTab(combo, typed, nullptr))
            {
                faults << QStringLiteral("%1: %2 took no focus").arg(where, DescribeWidget(combo));
                continue;
            }
            if (!combo)
                break;
            ++*checked;
            double shown = 0.0;
            const bool taken = valueOf(combo->currentText(), &shown) && std::abs(shown - past) < 1e-9;
            if (!taken && told() == toldBefore)
            {
                faults << QStringLiteral("%1: %2 took \"%3\" as \"%4\" (it showed \"%5\") without a word")
                              .arg(where, DescribeWidget(combo), typed, combo->currentText(), before);
            }
        }
    }
    return faults;
}
} // namespace TestSupport
