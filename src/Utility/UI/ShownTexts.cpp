/*
 * Walks a window's widget tree, turns what it finds into widget, part and text entries, and writes
 * them to the debug log as one line of JSON. Read does the walk: Counts decides which descendants
 * take part and ReadWidget picks the texts by widget type. Log wraps Read and can be called
 * directly, or through an event filter on the application that LogEveryWindowShown installs and
 * that waits for show events. Both ways depend on Wanted, whose answer is settled once per run,
 * while Read works without it.
 */
#include "Utility/UI/ShownTexts.h"

#include "Logging/Controller/Logging.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTabBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

namespace
{
// Rows and columns of a list or table read at most: the names of a project
// are in the first rows.
constexpr int MostRows = 200;
// With MostRows this holds one view to 200 * 40 = 8000 cells, each giving at most a text and a
// tooltip entry.
constexpr int MostColumns = 40;
// Entries of a box read at most.
constexpr int MostItems = 200;

// What markup renders to, where Qt takes a text for markup.
QString Rendered(const QString& text, bool markup)
{
    if (!markup)
        return text;
    // A throwaway document does the rendering: "<b>A</b> &amp; B" comes back as "A & B".
    QTextDocument shown;
    shown.setHtml(text);
    return shown.toPlainText();
}

QString ToolTipShows(const QString& tip)
{
    return Rendered(tip, Qt::mightBeRichText(tip));
}

QString LabelShows(const QLabel* label)
{
    // A label left on AutoText guesses from the text itself, so the same guess is made here; a
    // label set to plain text keeps its tags as visible characters.
    const bool markup = label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    return Rendered(label->text(), markup);
}

// Whether widget shows under window: shown now, or hidden only as a page
// of a stack that is not the current one.
bool Counts(const QWidget* widget, const QWidget* window, bool shownOnly)
{
    // isVisible already takes the parents into account, so no walk upwards is needed.
    if (shownOnly)
        return widget->isVisible();
    for (const QWidget* at = widget; at && at != window; at = at->parentWidget())
    {
        // A widget inside a child dialog or menu belongs to that window, not to this one.
        if (at->isWindow())
            return false;
        // The hidden page of a tab passes since its parent is the stack, but a frame hidden on
        // that page still stops everything inside it.
        if (at->isHidden() && !qobject_cast<const QStackedWidget*>(at->parentWidget()))
            return false;
    }
    return true;
}

// The texts of one widget.
void ReadWidget(const QWidget* widget, QVector<ShownTexts::Entry>& entries)
{
    const QString name =
        widget->objectName() + QLatin1Char('(') + QString::fromLatin1(widget->metaObject()->className()) + ')';
    const auto add = [&](const QString& part, const QString& text) {
        // Empty texts leave no entry, so the numbers in the part names may have gaps; they are
        // positions in the widget, not a running count.
        if (!text.isEmpty())
            entries.append({name, part, text});
    };
    add(QStringLiteral("tooltip"), ToolTipShows(widget->toolTip()));
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        add(QStringLiteral("text"), LabelShows(label));
    else if (const auto* field = qobject_cast<const QLineEdit*>(widget))
    {
        // A field that masks its input is passed over, which keeps a typed password out of the
        // log.
        if (field->echoMode() == QLineEdit::Normal)
            add(QStringLiteral("text"), field->text());
    }
    else if (const auto* box = qobject_cast<const QPlainTextEdit*>(widget))
        add(QStringLiteral("text"), box->toPlainText());
    else if (const auto* box = qobject_cast<const QTextEdit*>(widget))
        add(QStringLiteral("text"), box->toPlainText());
    else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        add(QStringLiteral("text"), button->text());
    else if (const auto* group = qobject_cast<const QGroupBox*>(widget))
        add(QStringLiteral("text"), group->title());
    else if (const auto* box = qobject_cast<const QComboBox*>(widget))
    {
        for (int i = 0; i < qMin(box->count(), MostItems); ++i)
            add(QStringLiteral("item %1").arg(i), box->itemText(i));
    }
    else if (const auto* bar = qobject_cast<const QTabBar*>(widget))
    {
        for (int i = 0; i < bar->count(); ++i)
        {
            add(QStringLiteral("tab %1").arg(i), bar->tabText(i));
            add(QStringLiteral("tab tooltip %1").arg(i), ToolTipShows(bar->tabToolTip(i)));
        }
    }
    else if (const auto* menu = qobject_cast<const QMenu*>(widget))
    {
        const QList<QAction*> actions = menu->actions();
        for (int i = 0; i < actions.size(); ++i)
        {
            // The number still counts the invisible actions, so an entry keeps its position in the
            // menu whichever others are shown.
            if (actions.at(i)->isVisible())
                add(QStringLiteral("entry %1").arg(i), actions.at(i)->text());
        }
    }
    else if (const auto* view = qobject_cast<const QAbstractItemView*>(widget);
             view && !qobject_cast<const QHeaderView*>(widget) && view->model())
    {
        // A header is an item view too and would read its table's model a second time, hence its
        // exclusion above. Only rows directly under the view's root are read, not the deeper
        // levels of a tree.
        const QAbstractItemModel* model = view->model();
        const QModelIndex root = view->rootIndex();
        for (int row = 0; row < qMin(model->rowCount(root), MostRows); ++row)
        {
            for (int column = 0; column < qMin(model->columnCount(root), MostColumns); ++column)
            {
                const QModelIndex index = model->index(row, column, root);
                add(QStringLiteral("cell %1,%2").arg(row).arg(column), index.data(Qt::DisplayRole).toString());
                add(QStringLiteral("cell tooltip %1,%2").arg(row).arg(column),
                    ToolTipShows(index.data(Qt::ToolTipRole).toString()));
            }
        }
    }
}

// Logs each window but the main one once it has shown, after the turn in
// which it shows (a dialog fills some of its fields then).
class ShownWindowLogger : public QObject
{
public:
    ShownWindowLogger(const QWidget* mainWindow, QObject* parent) : QObject(parent), m_mainWindow(mainWindow) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter sits on the application and sees the events of every object, so the type is
        // tested before the cast to QWidget.
        if (event->type() == QEvent::Show && watched->isWidgetType())
        {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() && widget != m_mainWindow && !(widget->windowType() == Qt::ToolTip))
            {
                // The window may be closed or deleted before the timer fires; the guarded pointer
                // then makes the log call do nothing.
                QPointer<QWidget> shown(widget);
                const auto log = [shown] {
                    if (shown && shown->isVisible())
                        ShownTexts::Log(shown, QStringLiteral("shown"), false);
                };
                QTimer::singleShot(0, this, log);
                // A file dialog lists its folder as a thread of the model
                // gathers it, often after the turn it shows in: it is read
                // again once each folder is loaded.
                for (auto* model : widget->findChildren<QFileSystemModel*>())
                {
                    if (model->property("shownTextsWatched").toBool())
                        continue;
                    // A dialog shown again would otherwise connect its model once more, and each
                    // loaded folder would be logged as many times as the dialog had been shown.
                    model->setProperty("shownTextsWatched", true);
                    connect(model, &QFileSystemModel::directoryLoaded, this, [log] { QTimer::singleShot(0, log); });
                }
            }
        }
        // The base class returns false, so the event goes on to its receiver.
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<const QWidget> m_mainWindow;
};
} // namespace

QVector<ShownTexts::Entry> ShownTexts::Read(const QWidget* window, bool shownOnly)
{
    QVector<Entry> entries;
    if (!window)
        return entries;
    if (!window->windowTitle().isEmpty())
        entries.append(
            {QString::fromLatin1(window->metaObject()->className()), QStringLiteral("title"), window->windowTitle()});
    ReadWidget(window, entries);
    for (const QWidget* widget : window->findChildren<QWidget*>())
    {
        // With shownOnly, Counts tests visibility alone, so a visible child window is dropped
        // here.
        if (Counts(widget, window, shownOnly) && !widget->isWindow())
            ReadWidget(widget, entries);
    }
    return entries;
}

bool ShownTexts::Wanted()
{
    // Read from the environment at the first call and kept; setting the variable later has no
    // effect, and its value is not looked at.
    static const bool wanted = qEnvironmentVariableIsSet("TREVALO_LOG_SHOWN_TEXT");
    return wanted;
}

void ShownTexts::Log(const QWidget* window, const QString& where, bool shownOnly)
{
    if (!Wanted() || !window)
        return;
    QJsonArray list;
    for (const Entry& entry : Read(window, shownOnly))
        list.append(QJsonArray{entry.widget, entry.part, entry.text});
    const QJsonObject record{{QStringLiteral("where"), where},
        {QStringLiteral("window"), QString::fromLatin1(window->metaObject()->className())},
        {QStringLiteral("name"), window->objectName()}, {QStringLiteral("entries"), list}};
    // Beyond ASCII only inside the strings: each such character as its
    // escape keeps the line valid JSON.
    const QString json = QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact));
    QString ascii;
    ascii.reserve(json.size());
    for (const QChar c : json)
    {
        if (c.unicode() < 0x80)
            ascii.append(c);
        else
            ascii.append(QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0')));
    }
    Logging::LogDebug(QStringLiteral("Shown texts: ") + ascii, __FILE__, __LINE__);
}

void ShownTexts::LogEveryWindowShown(const QWidget* mainWindow)
{
    static bool installed = false;
    // A call made before the application object exists leaves installed false, so a later call can
    // still succeed. After that, further calls change nothing, even with another main window.
    if (!Wanted() || installed || !qApp)
        return;
    installed = true;
    // The application owns the filter, which lives as long as it does.
    qApp->installEventFilter(new ShownWindowLogger(mainWindow, qApp));
}
