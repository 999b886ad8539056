// Writes the seed corpus of every fuzz target, from the writers the tests
// and the program use:
//
//   fuzz_seeds <corpus root> [<series data folder>...]
//
// Each target gets <corpus root>/<target>/ (emptied first). The series data
// folders are those the build generates; their descriptors and controller
// setups join the descriptor and setup seeds.
#include "FuzzProject.h"
#include "FuzzSupport.h"

#include "../projectfile/CraftedProjectRows.h"
#include "../sourcepoint/BalloonFileWriter.h"
#include "../support/HostileXml.h"
#include "../support/UpdateDocument.h"
#include "../support/ZipWriter.h"
#include "../venuevault/PictureFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QBuffer>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <functional>

namespace
{

class Corpus
{
public:
    Corpus(const QString& root, const QString& target) : m_folder(QDir(root).filePath(target))
    {
        QDir(m_folder).removeRecursively();
        m_ok = QDir().mkpath(m_folder);
    }

    void Add(const QString& name, const QByteArray& content)
    {
        m_ok = m_ok && FuzzSupport::WriteFile(QDir(m_folder).filePath(name), content);
        ++m_count;
    }

    void AddFile(const QString& path)
    {
        QFile file(path);
        m_ok = m_ok && file.open(QIODevice::ReadOnly);
        Add(QFileInfo(path).fileName(), file.readAll());
    }

    bool IsOk() const { return m_ok && m_count > 0; }
    QString Folder() const { return m_folder; }

private:
    QString m_folder;
    int m_count = 0;
    bool m_ok = false;
};

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList JsonFiles(const QString& folder)
{
    QStringList paths;
    const QDir directory(folder);
    for (const QString& name : directory.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name))
        paths.append(directory.filePath(name));
    return paths;
}

// ---- Balloon files ----------------------------------------------------------

void AddBalloonSeeds(Corpus& corpus)
{
    using Writer = BalloonFileWriter;
    const auto add = [&corpus](const QString& name, const std::function<void(Writer::Spec&)>& change) {
        Writer::Spec spec;
        change(spec);
        corpus.Add(name, Writer::Encode(spec));
    };
    add(QStringLiteral("single-value.dat"), [](Writer::Spec&) {});
    // Every symmetry mode on a grid it fits: full sphere (0), halves and
    // quarters (1 to 3), rotation symmetry (4).
    const int phiCounts[] = {37, 19, 19, 10, 1};
    const double phiSteps[] = {10.0, 10.0, 10.0, 10.0, 360.0};
    for (int mode = 0; mode <= 4; ++mode)
    {
        add(QStringLiteral("mode-%1.dat").arg(mode), [&](Writer::Spec& spec) {
            spec.symmetryMode = mode;
            spec.frequencyCount = 3;
            spec.thetaCount = 19;
            spec.thetaStepWidth = 10.0;
            spec.phiCount = phiCounts[mode];
            spec.phiStepWidth = phiSteps[mode];
            spec.magnitude = [](int f, int t, int p) { return double(1 + (f * 7 + t * 3 + p) % 254); };
            spec.phase = [](int, int t, int p) { return double((t * 11 + p * 5) % 256); };
        });
    }
    add(QStringLiteral("double-coded.dat"), [](Writer::Spec& spec) {
        spec.frequencyCount = 2;
        spec.thetaCount = 7;
        spec.thetaStepWidth = 30.0;
        spec.phiCount = 4;
        spec.phiStepWidth = 90.0;
        spec.symmetryMode = 0;
        spec.magnitudeFormat = Writer::DataFormatDouble;
        spec.phaseFormat = Writer::DataFormatDouble;
        spec.levelOffsets = {-3.0, 1.5};
        spec.magnitude = [](int f, int t, int p) { return -double(f + t + p); };
        spec.phase = [](int, int t, int p) { return 15.0 * (t - p); };
    });
    add(QStringLiteral("vertical-plane.dat"), [](Writer::Spec& spec) {
        spec.frequencyCount = 4;
        spec.thetaCount = 37;
        spec.thetaStepWidth = 5.0;
        spec.verticalPlane = true;
        spec.lineSource = {2000.0, 0.0, 0.5, 1.2, 0.8, 2.5};
    });
    // Files that must be refused: a header that promises more than the
    // file holds, and a file cut inside its values.
    Writer::Spec lying;
    lying.thetaCount = 5;
    QByteArray content = Writer::Encode(lying);
    Writer::PatchInt32(content, Writer::ThetaCountOffset, 50);
    corpus.Add(QStringLiteral("counts-too-large.dat"), content);
    content = Writer::Encode(lying);
    content.chop(3);
    corpus.Add(QStringLiteral("truncated.dat"), content);
    corpus.Add(QStringLiteral("empty.dat"), QByteArray());
}

// ---- Descriptors and controller setups -------------------------------------

void AddJsonSeeds(Corpus& corpus, const QString& fixtureFolder, const QStringList& seriesFolders, const char* key)
{
    for (const QString& path : JsonFiles(fixtureFolder))
        corpus.AddFile(path);
    // The series folders hold descriptors, setups and rigging parts side by
    // side; the top-level key tells them apart.
    for (const QString& folder : seriesFolders)
    {
        for (const QString& path : JsonFiles(folder))
        {
            const QJsonObject object = QJsonDocument::fromJson(ReadAll(path)).object();
            if (object.contains(QLatin1String(key)))
                corpus.AddFile(path);
        }
    }
}

// ---- Project files ----------------------------------------------------------

QByteArray Quoted(sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type(statement, column))
    {
    case SQLITE_NULL:
        return "NULL";
    case SQLITE_INTEGER:
        return QByteArray::number(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT:
        return QByteArray::number(sqlite3_column_double(statement, column), 'g', 17);
    case SQLITE_BLOB:
    {
        const QByteArray blob(
            static_cast<const char*>(sqlite3_column_blob(statement, column)), sqlite3_column_bytes(statement, column));
        return "X'" + blob.toHex() + "'";
    }
    default:
    {
        QByteArray text(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
            sqlite3_column_bytes(statement, column));
        return "'" + text.replace('\'', "''") + "'";
    }
    }
}

QByteArray QuotedName(QByteArray name)
{
    return "\"" + name.replace('"', "\"\"") + "\"";
}

// Every row of a query, each row its columns as a list.
QList<QByteArrayList> Rows(sqlite3* database, const QByteArray& query, bool quoted)
{
    QList<QByteArrayList> rows;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database, query.constData(), -1, &statement, nullptr) != SQLITE_OK)
        return rows;
    while (sqlite3_step(statement) == SQLITE_ROW)
    {
        QByteArrayList row;
        for (int column = 0; column < sqlite3_column_count(statement); ++column)
            row.append(quoted ? Quoted(statement, column)
                              : QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(statement, column))));
        rows.append(row);
    }
    sqlite3_finalize(statement);
    return rows;
}

// One script per table of the saved project: the table dropped and made
// again with its indexes and triggers, and its rows inserted, so that a
// mutation of any part of it (a value, a column's type, a constraint) is
// one edit away. Run on the same project, a script changes nothing.
bool AddProjectSqlSeeds(Corpus& corpus, const QString& projectPath)
{
    sqlite3* database = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(projectPath).constData(), &database, SQLITE_OPEN_READONLY, nullptr)
        != SQLITE_OK)
    {
        sqlite3_close(database);
        return false;
    }
    const QList<QByteArrayList> tables = Rows(database,
        "SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name", false);
    for (const QByteArrayList& table : tables)
    {
        const QByteArray name = QuotedName(table.at(0));
        QByteArray script = "DROP TABLE IF EXISTS " + name + ";\n" + table.at(1) + ";\n";
        for (const QByteArrayList& row : Rows(database, "SELECT * FROM " + name, true))
            script += "INSERT INTO " + name + " VALUES (" + row.join(", ") + ");\n";
        const QByteArray dependents = "SELECT sql FROM sqlite_master WHERE type IN ('index', 'trigger') AND sql IS NOT "
                                      "NULL AND tbl_name = '"
            + QByteArray(table.at(0)).replace('\'', "''") + "'";
        for (const QByteArrayList& dependent : Rows(database, dependents, false))
            script += dependent.at(0) + ";\n";
        corpus.Add(QStringLiteral("%1.sql").arg(QString::fromUtf8(table.at(0))), script);
    }
    sqlite3_close(database);
    corpus.Add(QStringLiteral("nothing.sql"), QByteArray());
    return !tables.isEmpty();
}

// ---- XML projects and venue files -------------------------------------------

// The venue file with the root's program version and the venue's format
// version replaced (an empty value is left as written).
QByteArray WithVersions(const QByteArray& venueFile, const QString& programVersion, const QString& venueVersion)
{
    QDomDocument document;
    if (!document.setContent(venueFile))
        return venueFile;
    QDomElement root = document.documentElement();
    if (!programVersion.isEmpty())
        root.setAttribute(QStringLiteral("Version"), programVersion);
    QDomElement venue = root.firstChildElement(QStringLiteral("Venue"));
    if (!venueVersion.isEmpty())
        venue.setAttribute(QStringLiteral("Version"), venueVersion);
    return document.toByteArray(1);
}

void AddXmlSeeds(Corpus& projects, Corpus& venues, const QByteArray& xmlProject, const QByteArray& venueFile)
{
    const struct
    {
        const char* name;
        const char* programVersion;
        const char* venueVersion;
    } variants[] = {
        {"current", "", ""},
        {"older-program", "9.4", ""},
        {"converted-format", "6.7.6", ""},
        {"older-venue", "", "9"},
        {"no-patch-level", "10.14", "1"},
    };
    for (const auto& variant : variants)
    {
        const QString programVersion = QString::fromLatin1(variant.programVersion);
        const QString venueVersion = QString::fromLatin1(variant.venueVersion);
        projects.Add(QStringLiteral("%1.kvjx").arg(QLatin1String(variant.name)),
            WithVersions(xmlProject, programVersion, venueVersion));
        venues.Add(QStringLiteral("%1.kvjxv").arg(QLatin1String(variant.name)),
            WithVersions(venueFile, programVersion, venueVersion));
    }
}

// ---- Nested elements ----------------------------------------------------------

// The seed with 100 000 levels of nested elements (700 kB, more than the DOM
// parser's stack holds) put in before the first closing tag named; empty
// when the seed has no such tag.
QByteArray WithNestedElements(const QByteArray& seed, const QByteArray& closingTag)
{
    constexpr int Levels = 100000;
    const int at = seed.indexOf(closingTag);
    if (at < 0)
        return {};
    return seed.left(at) + QByteArray("<e>").repeated(Levels) + QByteArray("</e>").repeated(Levels) + seed.mid(at);
}

// The seed with the internal subset of an entity form (an entity of 4 000
// characters, declared once or twice, or followed by a parameter entity of
// its name) and the entity referenced count times before the first closing
// tag named (a few kilobytes whose text would expand to count * 4 000
// characters), or in the first Name attribute when there is one; empty
// when the seed has no document type or no such tag.
QByteArray WithEntityForm(
    const QByteArray& seed, const QByteArray& subset, const QByteArray& closingTag, int count, bool inName)
{
    const QByteArray references = QByteArray("&c;").repeated(count);
    QByteArray expanded = seed;
    const int doctype = expanded.indexOf("<!DOCTYPE ");
    const int doctypeEnd = doctype < 0 ? -1 : expanded.indexOf('>', doctype);
    if (doctypeEnd < 0)
        return {};
    expanded.insert(doctypeEnd, " [" + subset + "]");
    if (inName)
    {
        const int name = expanded.indexOf("Name=\"", doctypeEnd);
        if (name < 0)
            return {};
        expanded.insert(name + 6, references);
        return expanded;
    }
    const int at = expanded.indexOf(closingTag, doctypeEnd);
    if (at < 0)
        return {};
    expanded.insert(at, references);
    return expanded;
}

// Each entity form, in a text and in a name, a few references and past the
// bound, and the seed and the form declared twice past the bound in each
// encoding with its byte-order mark.
void AddExpandingSeeds(Corpus& corpus, const QString& stem, const QString& suffix, const QByteArray& seed,
    const QByteArray& closingTag, QStringList& failed)
{
    QList<QPair<QString, QByteArray>> seeds;
    for (const TestSupport::EntityForm& form : TestSupport::EntityForms())
    {
        const QString name =
            stem + QLatin1Char('-') + QString::fromLatin1(form.name).replace(QLatin1Char(' '), QLatin1Char('-'));
        seeds += {{name + QStringLiteral("-text") + suffix, WithEntityForm(seed, form.subset, closingTag, 25, false)},
            {name + QStringLiteral("-text-past") + suffix, WithEntityForm(seed, form.subset, closingTag, 9000, false)},
            {name + QStringLiteral("-name") + suffix, WithEntityForm(seed, form.subset, closingTag, 25, true)},
            {name + QStringLiteral("-name-past") + suffix, WithEntityForm(seed, form.subset, closingTag, 9000, true)}};
    }
    // The forms that hid the subset from a pass of its own over the prolog.
    const QByteArray past = WithEntityForm(seed, TestSupport::EntityForms().first().subset, closingTag, 9000, false);
    for (const QByteArray& opener : TestSupport::CommentOpeners())
        seeds += {{stem + QStringLiteral("-entity-after-comment-") + QString::number(opener.size()) + suffix,
            past.isEmpty() ? QByteArray() : TestSupport::AfterComment(past, opener)}};
    seeds += {{stem + QStringLiteral("-entity-after-utf7-declaration") + suffix,
        past.isEmpty() ? QByteArray() : TestSupport::AfterUtf7Declaration(past)}};
    const QByteArray twice = WithEntityForm(seed, TestSupport::EntityForms().at(1).subset, closingTag, 9000, false);
    for (const auto& [encoding, codec] : TestSupport::Encodings())
    {
        if (!codec)
            continue;
        const QString name =
            stem + QLatin1Char('-') + QString::fromLatin1(encoding).replace(QLatin1Char(' '), QLatin1Char('-'));
        seeds += {{name + suffix, TestSupport::Encoded(seed, codec)},
            {name + QStringLiteral("-entity-declared-twice") + suffix,
                twice.isEmpty() ? QByteArray() : TestSupport::Encoded(twice, codec)}};
    }
    for (const auto& [name, content] : seeds)
    {
        if (content.isEmpty())
            failed.append(corpus.Folder());
        corpus.Add(name, content);
    }
}

void AddNestedSeed(
    Corpus& corpus, const QString& name, const QByteArray& seed, const QByteArray& closingTag, QStringList& failed)
{
    const QByteArray nested = WithNestedElements(seed, closingTag);
    if (nested.isEmpty())
        failed.append(corpus.Folder());
    corpus.Add(name, nested);
}

} // namespace

// A picture of the given format as the venue server sends one.
QByteArray EncodedPicture(const QImage& image, const char* format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

// The PNG with its header's size changed, the header's CRC made anew: a
// file of a few hundred bytes whose header names a picture of gigabytes.
QByteArray WithPngSize(QByteArray png, quint32 width, quint32 height)
{
    // Signature (8), chunk length (4), "IHDR" (4), then width and height.
    constexpr int headerType = 12;
    constexpr int headerData = 16;
    constexpr int headerDataLength = 13;
    if (png.size() < headerData + headerDataLength + 4)
        return png;
    for (int byte = 0; byte < 4; ++byte)
    {
        png[headerData + byte] = char(width >> (24 - 8 * byte));
        png[headerData + 4 + byte] = char(height >> (24 - 8 * byte));
    }
    quint32 crc = 0xFFFFFFFFu;
    for (int at = headerType; at < headerData + headerDataLength; ++at)
    {
        crc ^= quint8(png.at(at));
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    crc = ~crc;
    for (int byte = 0; byte < 4; ++byte)
        png[headerData + headerDataLength + byte] = char(crc >> (24 - 8 * byte));
    return png;
}

int main(int argc, char* argv[])
{
    FuzzSupport::Initialize(&argc, &argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2)
    {
        std::fprintf(stderr, "usage: fuzz_seeds <corpus root> [<series data folder>...]\n");
        return 2;
    }
    const QString root = arguments.at(1);
    const QStringList seriesFolders = arguments.mid(2);
    const QString testsFolder = QStringLiteral(TREVALO_TESTS_SOURCE_DIR);
    QStringList failed;

    Corpus balloon(root, QStringLiteral("balloon"));
    AddBalloonSeeds(balloon);
    Corpus descriptor(root, QStringLiteral("descriptor"));
    AddJsonSeeds(descriptor, testsFolder + QStringLiteral("/descriptor/data"), seriesFolders, "cabinet");
    Corpus setup(root, QStringLiteral("setup"));
    AddJsonSeeds(setup, testsFolder + QStringLiteral("/dsp/data"), seriesFolders, "boxName");
    Corpus rigging(root, QStringLiteral("rigging"));
    AddJsonSeeds(rigging, testsFolder + QStringLiteral("/rigging/data"), seriesFolders, "canUseTiltmark");

    Corpus projectFile(root, QStringLiteral("projectfile"));
    Corpus projectSql(root, QStringLiteral("projectsql"));
    const QString projectPath = FuzzSupport::WorkPath(QStringLiteral("seed.kvpr"));
    const Trevalo::ReturnData saved = FuzzProject::SaveSeedProject(projectPath);
    if (saved.IsError())
        std::fprintf(stderr, "saving the seed project failed: %s\n", qUtf8Printable(saved.message));
    projectFile.AddFile(projectPath);
    projectFile.Add(QStringLiteral("empty.kvpr"), QByteArray());

    Corpus xmlProject(root, QStringLiteral("xmlproject"));
    Corpus venueFile(root, QStringLiteral("venuefile"));
    const QString venuePath = FuzzSupport::WorkPath(QStringLiteral("seed.kvjxv"));
    if (FuzzProject::WriteSeedVenueFile(venuePath) != 0)
        std::fprintf(stderr, "writing the seed venue file failed\n");
    const QByteArray seedXmlProject = FuzzProject::SeedXmlProject();
    if (seedXmlProject.isEmpty())
        failed.append(xmlProject.Folder());
    AddXmlSeeds(xmlProject, venueFile, seedXmlProject, ReadAll(venuePath));

    Corpus groupFile(root, QStringLiteral("groupfile"));
    const QList<QPair<Trevalo::SourceGroupType, QString>> groupSeeds = {
        {Trevalo::SourceGroupMainArray, QStringLiteral("seed.kvea")},
        {Trevalo::SourceGroupPointSource, QStringLiteral("seed.kvep")},
        {Trevalo::SourceGroupSubArray, QStringLiteral("seed.kvesa")}};
    for (const auto& [type, name] : groupSeeds)
    {
        const QByteArray content = FuzzProject::SeedGroupFile(type);
        if (content.isEmpty())
            failed.append(groupFile.Folder());
        groupFile.Add(name, content);
    }
    // The nested form of each reader's seed; the group-file target reads
    // its one file as each of the three kinds.
    AddNestedSeed(xmlProject, QStringLiteral("nested.kvjx"), seedXmlProject, "</Trevalo>", failed);
    AddNestedSeed(venueFile, QStringLiteral("nested.kvjxv"), ReadAll(venuePath), "</Venue>", failed);
    AddNestedSeed(groupFile, QStringLiteral("nested.kvea"), FuzzProject::SeedGroupFile(Trevalo::SourceGroupMainArray),
        "</MainArray>", failed);
    // The entity forms in a text or a name, and the seeds in every encoding.
    AddExpandingSeeds(
        venueFile, QStringLiteral("venue"), QStringLiteral(".kvjxv"), ReadAll(venuePath), "</Venue>", failed);
    AddExpandingSeeds(
        xmlProject, QStringLiteral("project"), QStringLiteral(".kvjx"), seedXmlProject, "</Trevalo>", failed);
    AddExpandingSeeds(groupFile, QStringLiteral("group"), QStringLiteral(".kvea"),
        FuzzProject::SeedGroupFile(Trevalo::SourceGroupMainArray), "</MainArray>", failed);

    // The same readers with cabinets in the groups, with the series
    // plug-ins loaded as the targets of these corpora load them. Loaded only
    // now: the seeds above are made without them.
    FuzzSupport::LoadSeriesPlugins();
    const QString cabinetsPath = FuzzSupport::WorkPath(QStringLiteral("cabinets.kvpr"));
    const Trevalo::ReturnData savedCabinets =
        FuzzProject::SaveSeedProject(cabinetsPath, FuzzProject::Cabinets::OfEverySeries);
    if (savedCabinets.IsError())
        std::fprintf(
            stderr, "saving the seed project with cabinets failed: %s\n", qUtf8Printable(savedCabinets.message));
    projectFile.AddFile(cabinetsPath);
    // The projectsql target runs its scripts on this same project.
    const QString sqlBasePath = FuzzSupport::WorkPath(QStringLiteral("sql-base.kvpr"));
    const Trevalo::ReturnData savedSqlBase =
        FuzzProject::SaveSeedProject(sqlBasePath, FuzzProject::Cabinets::OfFirstSeries);
    if (savedSqlBase.IsError() || !AddProjectSqlSeeds(projectSql, sqlBasePath))
        failed.append(projectSql.Folder());
    // Rows the reader never reaches, or could read but no save could write
    // back, on the seed project, which opens and saves as it is: as files
    // for the opener, and as scripts for the SQL target.
    for (const TestSupport::CraftedProjectRows& form : TestSupport::CraftedProjectRowForms())
    {
        const QString kind = QStringLiteral("rows-%1").arg(QLatin1String(form.kind));
        const QByteArray script = form.statements.join(QStringLiteral(";\n")).toUtf8() + ";\n";
        const QString path = FuzzSupport::WorkPath(kind + QStringLiteral(".kvpr"));
        if (saved.IsError()
            || !FuzzSupport::ChangeCopyBySql(
                projectPath, path, reinterpret_cast<const uint8_t*>(script.constData()), size_t(script.size())))
            failed.append(projectFile.Folder());
        projectFile.AddFile(path);
        projectSql.Add(kind + QStringLiteral(".sql"), script);
    }
    // Venue groups inside each other, which the venue's read builds from one
    // statement over its rows.
    {
        const QByteArray script =
            "INSERT INTO VenueObjects(VenueObjectId, Name, Shape, PlaneType, Enabled, Transparent, Locked, "
            "ListenerHeight, Color, PrintColor, OriginX, OriginY, OriginZ, RotationX, RotationY, RotationZ, ScaleX, "
            "ScaleY, ScaleZ, OrderIndex, ParentVenueObjectId) VALUES (900001, 'Rang', 5, 1, 1, 0, 0, 1.2, 0, 0, 0, "
            "0, 0, 0, 0, 0, 1, 1, 1, 20, 900002), (900002, 'Haus', 5, 1, 1, 0, 0, 1.2, 0, 0, 0, 0, 0, 0, 0, 0, 1, "
            "1, 1, 21, 0);\n"
            "UPDATE VenueObjects SET ParentVenueObjectId = 900001 WHERE Name IN ('Balkon', 'FOH');\n"
            "UPDATE VenueObjects SET ParentVenueObjectId = 900002 WHERE Name = 'Parkett';\n";
        const QString path = FuzzSupport::WorkPath(QStringLiteral("venue-groups.kvpr"));
        if (saved.IsError()
            || !FuzzSupport::ChangeCopyBySql(
                projectPath, path, reinterpret_cast<const uint8_t*>(script.constData()), size_t(script.size())))
            failed.append(projectFile.Folder());
        projectFile.AddFile(path);
        projectSql.Add(QStringLiteral("venue-groups.sql"), script);
    }
    const QByteArray cabinetsXmlProject = FuzzProject::SeedXmlProject(FuzzProject::Cabinets::OfEverySeries);
    if (cabinetsXmlProject.isEmpty())
        failed.append(xmlProject.Folder());
    xmlProject.Add(QStringLiteral("cabinets.kvjx"), cabinetsXmlProject);
    for (const auto& [type, name] : groupSeeds)
    {
        const QString suffix = QFileInfo(name).suffix();
        for (const auto& [series, content] : FuzzProject::SeedGroupFilesWithCabinets(type))
        {
            if (content.isEmpty())
                failed.append(groupFile.Folder());
            groupFile.Add(QStringLiteral("%1.%2").arg(series, suffix), content);
        }
    }

    Corpus beamcraftBlob(root, QStringLiteral("beamcraftblob"));
    const QDir blobs(testsFolder + QStringLiteral("/beamcraft/data/blobs"));
    for (const QString& name : blobs.entryList({QStringLiteral("*.bin")}, QDir::Files, QDir::Name))
        beamcraftBlob.AddFile(blobs.filePath(name));
    beamcraftBlob.Add(QStringLiteral("empty.bin"), QByteArray());

    // Scripts on the generated remote-driver database: none, rows a reader
    // cannot convert, a missing table, a table turned into a view, and
    // drivers whose identifiers are no hexadecimal numbers.
    Corpus remoteDriverDb(root, QStringLiteral("remotedriverdb"));
    remoteDriverDb.Add(QStringLiteral("unchanged.sql"), QByteArray());
    remoteDriverDb.Add(QStringLiteral("odd-filter-rows.sql"),
        "UPDATE CplFilter SET BiquadFX = NULL WHERE rowid % 3 = 0;"
        "UPDATE CplFilter SET LowPos = 'x', BiquadQ = -1e308 WHERE rowid % 5 = 0;"
        "INSERT INTO CplFilter VALUES (2147483647, -2147483648, 99, 1e300, 0, 1);");
    remoteDriverDb.Add(QStringLiteral("no-filter-table.sql"), "DROP TABLE CplFilter;");
    remoteDriverDb.Add(QStringLiteral("speakers-as-view.sql"),
        "ALTER TABLE Speakers RENAME TO S; CREATE VIEW Speakers AS SELECT SpeakerId, 'c' AS Class FROM S;");
    remoteDriverDb.Add(QStringLiteral("odd-drivers.sql"),
        "UPDATE Guids SET GUID = 'zz' || GUID WHERE rowid % 2 = 0;"
        "UPDATE TextsObjectValues SET TextShort_en_US = NULL, Value = 'v';"
        "DELETE FROM Objects WHERE rowid = 1;");

    // Update documents as the tests write them: a plain one, one with
    // release notes, and the ways one can be refused (another program, a
    // format version other than 1.0, release notes over plain http, an
    // empty body).
    Corpus webUpdateIndex(root, QStringLiteral("webupdateindex"));
    const QString product = QStringLiteral(FUZZ_UPDATE_PRODUCT);
    const QByteArray notes("%PDF-1.4\nrelease notes\n");
    webUpdateIndex.Add(QStringLiteral("version.xml"), TestSupport::UpdateDocument(product, QStringLiteral("10.15.0")));
    webUpdateIndex.Add(
        QStringLiteral("release-notes.xml"), TestSupport::UpdateDocument(product, QStringLiteral("10.15.0"), notes));
    webUpdateIndex.Add(QStringLiteral("other-program.xml"),
        TestSupport::UpdateDocument(QStringLiteral("Other"), QStringLiteral("1.0")));
    webUpdateIndex.Add(QStringLiteral("format-1.00.xml"),
        TestSupport::UpdateDocument(product, QStringLiteral("10.15.0"), {}, {}, QStringLiteral("1.00")));
    webUpdateIndex.Add(QStringLiteral("plain-http.xml"),
        TestSupport::UpdateDocument(product, QStringLiteral("11"), notes, QStringLiteral("http://example.org/n.pdf")));
    webUpdateIndex.Add(QStringLiteral("stage-archive.xml"),
        TestSupport::UpdateDocument(product, QStringLiteral("10.15.0"), notes,
            QStringLiteral("https://example.org/n.pdf"), QStringLiteral("1.0"), QStringLiteral("applicationLinux"),
            QByteArray("PK\x05\x06", 4)));
    webUpdateIndex.Add(QStringLiteral("empty.xml"), QByteArray());
    // Notices of an internal entity within the index's bound and past it
    // (a 61 KB index whose text expanded to a gigabyte), and a notice longer
    // than the offer shows.
    const QByteArray index = TestSupport::UpdateDocument(product, QStringLiteral("10.15.0"));
    const auto withNotice = [&index](const QByteArray& prolog, const QByteArray& notice) {
        const int root = index.indexOf("<kvWebUpdate");
        const int rootEnd = index.indexOf('>', root);
        return index.left(root) + prolog + index.mid(root, rootEnd + 1 - root) + "<notice>" + notice + "</notice>"
            + index.mid(rootEnd + 1);
    };
    const QByteArray entity = "<!DOCTYPE kvWebUpdate [<!ENTITY n \"" + QByteArray(4000, 'n') + "\">]>";
    webUpdateIndex.Add(QStringLiteral("entity-notice.xml"), withNotice(entity, QByteArray("&n;").repeated(10)));
    webUpdateIndex.Add(QStringLiteral("entity-notice-past.xml"), withNotice(entity, QByteArray("&n;").repeated(19000)));
    for (const TestSupport::EntityForm& form : TestSupport::EntityForms())
    {
        const QByteArray subset = QByteArray(form.subset).replace("<!ENTITY c ", "<!ENTITY n ").replace("% c", "% n");
        const QByteArray past =
            withNotice("<!DOCTYPE kvWebUpdate [" + subset + "]>", QByteArray("&n;").repeated(19000));
        for (const auto& [encoding, codec] : TestSupport::Encodings())
            webUpdateIndex.Add(QStringLiteral("%1-%2.xml")
                                   .arg(QString::fromLatin1(form.name), QString::fromLatin1(encoding))
                                   .replace(QLatin1Char(' '), QLatin1Char('-')),
                TestSupport::Encoded(past, codec));
    }
    const QByteArray hidden = withNotice("<!DOCTYPE kvWebUpdate ["
            + QByteArray(TestSupport::EntityForms().first().subset).replace("<!ENTITY c ", "<!ENTITY n ") + "]>",
        QByteArray("&n;").repeated(19000));
    for (const QByteArray& opener : TestSupport::CommentOpeners())
        webUpdateIndex.Add(QStringLiteral("entity-after-comment-%1.xml").arg(opener.size()),
            TestSupport::AfterComment(hidden, opener));
    webUpdateIndex.Add(QStringLiteral("entity-after-utf7-declaration.xml"), TestSupport::AfterUtf7Declaration(hidden));
    webUpdateIndex.Add(QStringLiteral("long-notice.xml"), withNotice(QByteArray(), QByteArray(30000, 'l')));

    // The venue server's documents of the venue database's tests, and
    // documents with the members in the wrong types.
    Corpus venueDocuments(root, QStringLiteral("venuedocuments"));
    for (const QString& name :
        {QStringLiteral("search.json"), QStringLiteral("pictures.json"), QStringLiteral("files.json")})
        venueDocuments.AddFile(QStringLiteral(TREVALO_TESTS_SOURCE_DIR "/venuevault/data/") + name);
    venueDocuments.Add(QStringLiteral("wrong-types.json"),
        R"({"data": [{"attributes": {"entity_id": -3, "address": "x"}}, 7, {"attributes": {"entity_id": 1e20}}], )"
        R"("included": [{"type": "file", "attributes": {"url": "//elsewhere.example.org/a"}}, )"
        R"({"type": "file", "attributes": {"url": 5}}, {"type": "picture", "relationships": {"file": []}}]})");
    venueDocuments.Add(QStringLiteral("not-an-object.json"), "[1, 2, 3]");

    // Update archives as minizip writes them: a stage, entries whose names
    // lead outside, size fields that lie, more entries than the target's
    // limit, an archive without entries and a cut one.
    Corpus updateArchive(root, QStringLiteral("updatearchive"));
    {
        QTemporaryDir scratch;
        const auto archive = [&scratch](const QList<TestSupport::ZipEntry>& entries) {
            const QString path = scratch.filePath(QStringLiteral("seed.zip"));
            QFile::remove(path);
            QFile file(path);
            return TestSupport::WriteArchive(path, entries) && file.open(QIODevice::ReadOnly) ? file.readAll()
                                                                                              : QByteArray();
        };
        const QByteArray stage = archive({{"Trevalo/bin/", ""},
            {"Trevalo/bin/Trevalo", QByteArray(5000, 'T'), Z_DEFLATED, QDateTime(QDate(2026, 12, 1), QTime(9, 0)),
                0755},
            {"Trevalo/Docs/EULA.htm", "<p>EULA</p>", 0}, {"Trevalo/Docs/empty.txt", ""}});
        updateArchive.Add(QStringLiteral("stage.zip"), stage);
        updateArchive.Add(QStringLiteral("names-outside.zip"),
            archive({{"../escaped.txt", "x"}, {"/absolute.txt", "x"}, {"a\\..\\..\\b.txt", "x"}}));
        const QByteArray one = archive({{"zeros.bin", QByteArray(100000, '\0')}});
        updateArchive.Add(QStringLiteral("size-named-too-small.zip"), TestSupport::WithNamedSize(one, 1000));
        updateArchive.Add(QStringLiteral("size-named-too-large.zip"), TestSupport::WithNamedSize(one, 200000));
        QList<TestSupport::ZipEntry> many;
        for (int i = 0; i < 70; ++i)
            many.append({QByteArray("f/") + QByteArray::number(i), QByteArray(), 0});
        updateArchive.Add(QStringLiteral("many-entries.zip"), archive(many));
        updateArchive.Add(QStringLiteral("no-entries.zip"), QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
        updateArchive.Add(QStringLiteral("cut.zip"), stage.left(stage.size() / 2));
    }

    // Venue pictures: small ones of each decoded format, and PNG headers
    // that name more pixels than the decoder's bound.
    Corpus venuePicture(root, QStringLiteral("venuepicture"));
    {
        QImage colour(40, 30, QImage::Format_RGB32);
        colour.fill(Qt::darkCyan);
        const QByteArray png = EncodedPicture(colour, "PNG");
        venuePicture.Add(QStringLiteral("colour.png"), png);
        venuePicture.Add(
            QStringLiteral("grey.png"), EncodedPicture(colour.convertToFormat(QImage::Format_Grayscale8), "PNG"));
        venuePicture.Add(QStringLiteral("colour.jpg"), EncodedPicture(colour, "JPEG", 80));
        venuePicture.Add(QStringLiteral("colour.bmp"), EncodedPicture(colour, "BMP"));
        venuePicture.Add(QStringLiteral("30000x30000.png"), WithPngSize(png, 30000, 30000));
        venuePicture.Add(QStringLiteral("1x40000000.png"), WithPngSize(png, 1, 40000000));
        venuePicture.Add(QStringLiteral("cut.png"), png.left(png.size() / 2));
        // Declared lengths past the bytes held, depths past the byte bound
        // and a GIF screen past the pixel bound.
        using namespace PictureFixture;
        venuePicture.Add(QStringLiteral("text-chunk-of-1.9-GB.png"), ZeroPng(1, 1, 8, 2, LyingChunk("zTXt")));
        venuePicture.Add(
            QStringLiteral("text-chunk-after-the-data.png"), ZeroPng(1, 1, 8, 2, QByteArray(), LyingChunk("iTXt")));
        venuePicture.Add(QStringLiteral("16-bit-rgba.png"), ZeroPng(300, 200, 16, 6));
        venuePicture.Add(QStringLiteral("16-bit-rgba-past-the-bound.png"), ZeroPng(5200, 5200, 16, 6));
        venuePicture.Add(QStringLiteral("colour.gif"), Gif(40, 30));
        venuePicture.Add(QStringLiteral("screen-65535.gif"), Gif(65535, 65535));
        // Sides at the formats' limits, whose bytes are past a 64-bit count.
        venuePicture.Add(QStringLiteral("2147483647x2147483647.png"),
            PngSignature() + PngHeader(0x7fffffffu, 0x7fffffffu, 16, 6) + PngChunk("IEND", QByteArray()));
        QByteArray widest = EncodedPicture(colour, "BMP");
        widest.replace(18, 8, QByteArray("\xff\xff\xff\x7f\xff\xff\xff\x7f", 8));
        venuePicture.Add(QStringLiteral("2147483647x2147483647.bmp"), widest);
        // Scans past the bound's count, and comments the library keeps.
        venuePicture.Add(QStringLiteral("1001-scans.jpg"), ProgressiveJpeg(16, 16, true, 995));
        venuePicture.Add(QStringLiteral("progressive.jpg"), ProgressiveJpeg(64, 48, false, 0));
        venuePicture.Add(QStringLiteral("comments.jpg"), JpegWithComments(16, 16, 8, 4000));
        // A segment too short for its length hiding the scans after it, and
        // GIF streams of the longest code, past the frame's pixels and
        // within them.
        venuePicture.Add(QStringLiteral("segment-of-length-0.jpg"),
            WithSegmentAfterFirstScan(ProgressiveJpeg(16, 16, true, 995), QByteArray("\xff\xef\x00\x00", 4)));
        venuePicture.Add(QStringLiteral("longest-code-past-the-frame.gif"), LongestCodeGif(64, 64, 65536));
        venuePicture.Add(QStringLiteral("longest-code.gif"), LongestCodeGif(64, 64, 0));
    }

    for (const Corpus* corpus :
        {&venuePicture, &venueDocuments, &webUpdateIndex, &updateArchive, &remoteDriverDb, &balloon, &descriptor,
            &setup, &rigging, &projectFile, &projectSql, &xmlProject, &venueFile, &groupFile, &beamcraftBlob})
    {
        if (!corpus->IsOk())
            failed.append(corpus->Folder());
    }
    failed.removeDuplicates();
    for (const QString& folder : failed)
        std::fprintf(stderr, "could not write the seeds of %s\n", qUtf8Printable(folder));
    return failed.isEmpty() ? 0 : 1;
}
