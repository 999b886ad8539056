/*
 * Answers the model's calls while a project is built without a user. Questions and findings go to
 * the log and get a fixed answer, geometry calls are handed to VenueGeometryQueries with the
 * current project, and SPL and air calls go to the SPL entry. SetProject therefore has to come
 * before any of these calculations, since it supplies the project to both paths.
 */
#include "BatchServices.h"

#include "Venue/Controller/VenueGeometryQueries.h"
#include "Utility/Controller/DxfWriter.h"

BatchServices::BatchServices() : m_commandLine(QSharedPointer<CommandLineManager>::create())
{
    // Set in the constructor, so the flag is already on when a project receives these services.
    m_commandLine->SetCIActive(true);
}

void BatchServices::SetProject(Project_Interface* project)
{
    m_project = project;
    // The geometry queries read m_project and the levels come from m_splEntry, so both must be
    // switched together or they would answer for different projects.
    m_splEntry.SetProject(project);
}

Preferences* BatchServices::GetPreferences() const
{
    return &m_preferences;
}

Project_Interface* BatchServices::GetProject() const
{
    return m_project;
}

QString BatchServices::GetCurrentFile() const
{
    return {};
}

void BatchServices::UpdateProgressMessage(const QString& message)
{
    qInfo("%s", qPrintable(message));
}

ApplicationExtended_Interface::OperatingState BatchServices::GetOperatingState() const
{
    return m_operatingState;
}

ApplicationExtended_Interface::OperatingState BatchServices::SetOperatingState(OperatingState state)
{
    const OperatingState previous = m_operatingState;
    m_operatingState = state;
    // Handing back the old state lets a caller set its own and restore the former one afterwards.
    return previous;
}

Trevalo::ReturnData BatchServices::ShowValidationError(const QList<Trevalo::ReturnData>& findings, bool)
{
    // An example ships as built; its findings are the user's to resolve.
    for (const Trevalo::ReturnData& finding : findings)
        qInfo("Validation finding %d: %s", finding.code, qPrintable(finding.message));
    // The result is the same for no findings and for many, and the saving flag has no influence on
    // it.
    return {};
}

QSharedPointer<CommandLineManager> BatchServices::GetCommandLineManager() const
{
    return m_commandLine;
}

int BatchServices::ShowMessageBox(MessageBoxIcon, const QString& title, const QString& text, int, int defaultButton)
{
    qInfo("\"%s\" answered with its default button: %s", qPrintable(title), qPrintable(text));
    return defaultButton;
}

Trevalo::ReturnData BatchServices::DisplayPasswordRequest(Q5577::DataModel::ProjectInfo*)
{
    // A protected file ends in this error code at once, as nobody can type a password.
    return Trevalo::ReturnData(
        Trevalo::ReturnPasswordMissing, QStringLiteral("Password protected file could not be opened."));
}

void BatchServices::ExportPlane(QTextStream& stream, const Point& p1, const Point& p2, const Point& p3, const Point& p4,
    bool flag, const QString& layer)
{
    DxfWriter::WriteFace(stream, p1, p2, p3, p4, flag, layer);
}

Point BatchServices::ClipPointToBounds(const Point& point, double margin) const
{
    return VenueGeometryQueries::ClipPointToBounds(m_project, point, margin);
}

void BatchServices::SetArrivalTimesTestPoint(const Point& point)
{
    // The stored point is passed along for the query to update; listeners are told only when the
    // query reports true.
    if (VenueGeometryQueries::MoveArrivalTimesTestPoint(m_project, point, m_arrivalTimesTestPoint))
        emit m_signals.ArrivalTimesTestpointChanged();
}

bool BatchServices::IsHidden(const Point& listeningPoint, const Point& sourcePoint) const
{
    return VenueGeometryQueries::IsHidden(m_project, listeningPoint, sourcePoint);
}

double BatchServices::CalculateAirAbsorption(double frequency) const
{
    return m_splEntry.CalculateAirAbsorption(frequency);
}

double BatchServices::CalculateSpl(const Point& point, double frequency, bool interferences) const
{
    return m_splEntry.CalculateSpl(point, frequency, interferences);
}

void BatchServices::CalculateSplAtPoints(
    const Point* points, int count, double frequency, bool interferences, double* levels) const
{
    m_splEntry.CalculateSplAtPoints(points, count, frequency, interferences, levels);
}
