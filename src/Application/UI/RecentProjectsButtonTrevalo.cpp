#include "Application/UI/RecentProjectsButtonTrevalo.h"
#include "Project/Controller/ProjectFileKinds.h"

#include "Application/Controller/Preferences.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Project/Data/ProjectInfo.h"
#include "Project/Data/TrevaloProject.h"
#include "Utility/UI/ElidedLabel.h"
#include "Utility/UI/UiUtilities.h"
#include "kvCore/ShownText.h"

#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

namespace
{
// The caption leaves this much of the button's width free.
constexpr int CaptionMargin = 24;
// The caption asks for at most this many of its average characters; a
// longer name is cut to the room the column gives.
constexpr int CaptionCharacters = 40;
constexpr int IconSize = 16;
const QMargins ContentMargins(6, 4, 6, 6);
// Pressed, the content moves 2 pixels right and down.
const QMargins PressedContentMargins(8, 6, 6, 6);

template <typename Label = QLabel, typename... Arguments>
Label* MakeLabel(QWidget* parent, const char* styleClass, Arguments... arguments)
{
    auto* label = new Label(arguments..., parent);
    label->setProperty("customStyle", QLatin1String(styleClass));
    // The name is what the project file says: text, never markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}
} // namespace

RecentProjectsButtonTrevalo::RecentProjectsButtonTrevalo(ApplicationExtended_Interface* application, QWidget* parent)
    : QPushButton(parent), m_application(application)
{
    setProperty("customStyle", QStringLiteral("buttonKelvonRecentProject"));
    if (!m_application)
        return;

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // A push button measures only its own text; the name and the two dates
    // need more, and a button squeezed below that would cut them.
    outer->setSizeConstraint(QLayout::SetMinimumSize);
    m_content = new QWidget(this);
    // Clicks reach the button through its labels.
    m_content->setAttribute(Qt::WA_TransparentForMouseEvents);
    outer->addWidget(m_content);

    auto* inner = new QVBoxLayout(m_content);
    inner->setSpacing(4);
    inner->setContentsMargins(ContentMargins);
    // Cut with "…" to the button's width in its own (bold) font: a label
    // that asked for its whole text would widen the button, and the
    // column, past the page.
    m_caption = MakeLabel<ElidedLabel>(m_content, "labelKelvonRecentProjectButtonCaption", CaptionCharacters);
    inner->addWidget(m_caption, 0, Qt::AlignBottom);
    m_caption->installEventFilter(this);

    auto addRow = [this, inner](QLabel*& icon, QLabel*& text, const char* styleClass) {
        auto* row = new QHBoxLayout();
        icon = MakeLabel(m_content, styleClass);
        icon->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        text = MakeLabel(m_content, styleClass);
        row->addWidget(icon);
        row->addWidget(text, 1);
        inner->addLayout(row);
        inner->setAlignment(row, Qt::AlignTop);
    };
    addRow(m_projectDateIcon, m_projectDate, "labelKelvonRecentProjectButtonDate");
    addRow(m_lastModifiedIcon, m_lastModified, "labelKelvonRecentProjectButtonLastModified");

    const Preferences* preferences = m_application->GetPreferences();
    UpdateDateTimeIcon(preferences && preferences->IsDayMode());
    if (preferences)
        connect(preferences, &Preferences::DayModeChanged, this, &RecentProjectsButtonTrevalo::OnDayModeChanged);
    connect(this, &QPushButton::pressed, this, &RecentProjectsButtonTrevalo::OnPressed);
    connect(this, &QPushButton::released, this, &RecentProjectsButtonTrevalo::OnReleased);
}

bool RecentProjectsButtonTrevalo::IsShownSuffix(const QString& path)
{
    return ProjectFileKinds::FormOf(ProjectFileKinds::KindOf(path)) == ProjectFileKinds::Form::Database;
}

void RecentProjectsButtonTrevalo::SetPath(const QString& path)
{
    const bool shown = !path.isEmpty() && IsShownSuffix(path);
    m_path = path;
    UpdateContentFromFile();
    setVisible(shown);
    setToolTip(UiUtilities::PlainToolTip(path));
}

QString RecentProjectsButtonTrevalo::GetPath() const
{
    return m_path;
}

void RecentProjectsButtonTrevalo::UpdateContentFromFile()
{
    if (!m_caption || m_path.isEmpty() || !QFileInfo(m_path).isFile())
        return;
    Q5577::DataModel::ProjectInfo info(TrevaloProject::DatabaseVersionMajor, TrevaloProject::DatabaseVersionMinor);
    if (!info.serializeFromExternalFile(m_path))
        return;
    SetAuthorDateTime(info.authorDateTimeUTC().toLocalTime());
    SetProjectDateTime(info.projectDateTimeUTC().toLocalTime());
    SetProjectName(info.projectName());
}

void RecentProjectsButtonTrevalo::UpdateDateTimeIcon(bool dayMode)
{
    if (!m_projectDateIcon)
        return;
    const QString suffix = dayMode ? QStringLiteral("_day.svg") : QStringLiteral(".svg");
    m_projectDateIcon->setPixmap(
        QIcon(QStringLiteral(":/Resources/kelvonRecentProjectDate") + suffix).pixmap(IconSize, IconSize));
    m_lastModifiedIcon->setPixmap(
        QIcon(QStringLiteral(":/Resources/kelvonLastModified") + suffix).pixmap(IconSize, IconSize));
}

void RecentProjectsButtonTrevalo::SetProjectDateTime(const QDateTime& local)
{
    if (m_projectDate)
        m_projectDate->setText(local.toString(QStringLiteral("d.M.yyyy")));
}

void RecentProjectsButtonTrevalo::SetAuthorDateTime(const QDateTime& local)
{
    if (m_lastModified)
        m_lastModified->setText(local.toString(QStringLiteral("d.M.yyyy hh:mm")));
}

void RecentProjectsButtonTrevalo::SetProjectName(const QString& name)
{
    m_projectName = name;
    if (!m_caption)
        return;
    const QString shown = ShownText::Line(name);
    QString caption = shown;
    if (!m_toldApartBy.isEmpty())
    {
        // "Arena — /path/to": the name keeps at least half the room, the
        // folder is cut in its middle (its start and, where it fits, its
        // last folder whole); the whole path is the button's tooltip. In
        // the caption's own font, which its style sheet gives it, and to
        // the caption's own width once its layout gave it one.
        m_caption->ensurePolished();
        const QFontMetrics metrics(m_caption->font());
        const int room = qMax(0,
            m_caption->testAttribute(Qt::WA_Resized) ? m_caption->contentsRect().width() - 1 : width() - CaptionMargin);
        const QString between = QStringLiteral(" — ");
        const QString namePart =
            metrics.horizontalAdvance(shown) <= room / 2 ? shown : metrics.elidedText(shown, Qt::ElideRight, room / 2);
        const int rest = qMax(0, room - metrics.horizontalAdvance(namePart + between));
        const QString where = ShownText::Line(m_toldApartBy, ShownText::NoteLength);
        QString wherePart = metrics.elidedText(where, Qt::ElideMiddle, rest);
        const int lastSeparator = qMax(where.lastIndexOf(QLatin1Char('/')), where.lastIndexOf(QLatin1Char('\\')));
        const QString last = lastSeparator > 0 ? where.mid(lastSeparator) : QString();
        if (wherePart != where && !last.isEmpty())
        {
            const QString start = metrics.elidedText(
                where.left(lastSeparator) + QChar(0x2026), Qt::ElideRight, rest - metrics.horizontalAdvance(last));
            // A start cut to nothing but the "…" still tells the path is longer.
            if (!start.isEmpty() && metrics.horizontalAdvance(start + last) <= rest)
                wherePart = start + last;
        }
        caption = namePart + between + wherePart;
    }
    if (caption != m_caption->GetWholeText())
        m_caption->SetWholeText(caption);
}

QString RecentProjectsButtonTrevalo::GetProjectName() const
{
    return m_projectName;
}

void RecentProjectsButtonTrevalo::SetToldApartBy(const QString& where)
{
    if (where == m_toldApartBy)
        return;
    m_toldApartBy = where;
    SetProjectName(m_projectName);
}

QString RecentProjectsButtonTrevalo::GetCaptionText() const
{
    return m_caption ? m_caption->text() : QString();
}

QString RecentProjectsButtonTrevalo::GetProjectDateText() const
{
    return m_projectDate ? m_projectDate->text() : QString();
}

QString RecentProjectsButtonTrevalo::GetLastModifiedText() const
{
    return m_lastModified ? m_lastModified->text() : QString();
}

void RecentProjectsButtonTrevalo::OnDayModeChanged(bool dayMode)
{
    UpdateDateTimeIcon(dayMode);
}

void RecentProjectsButtonTrevalo::OnPressed()
{
    if (m_content)
        m_content->layout()->setContentsMargins(PressedContentMargins);
}

void RecentProjectsButtonTrevalo::OnReleased()
{
    if (m_content)
        m_content->layout()->setContentsMargins(ContentMargins);
}

bool RecentProjectsButtonTrevalo::eventFilter(QObject* watched, QEvent* event)
{
    // The folder shown after a name is cut to the caption's width.
    if (watched == m_caption && event->type() == QEvent::Resize && !m_toldApartBy.isEmpty())
        SetProjectName(m_projectName);
    return QPushButton::eventFilter(watched, event);
}

void RecentProjectsButtonTrevalo::resizeEvent(QResizeEvent* event)
{
    QPushButton::resizeEvent(event);
    SetProjectName(m_projectName);
}
