// The source-group files a user imports: the same bytes read as a main
// array (.kvea), a point-source group (.kvep) and a SUB array (.kvesa),
// each into a fresh group of the project, and what was read written back.
// A document the XML check lets through produces no more characters in
// the parser than it holds (FuzzSupport::CheckProducedCharacters).
#include "FuzzSupport.h"

#include "../projectfile/ProjectFileFixture.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SubArray.h"
#include "Utility/Controller/XmlText.h"

#include <QString>

namespace
{

Trevalo::ReturnData AsResult(bool ok, const QString& reason = QString())
{
    return Trevalo::ReturnData(ok ? Trevalo::ReturnSuccess : Trevalo::ReturnFailed, reason);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzSupport::Initialize(argc, argv);
    FuzzSupport::LoadSeriesPlugins();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzSupport::InputScope scope;
    FuzzSupport::CheckProducedCharacters(data, size, XmlText::MaximumDocumentCharacters);
    TestSupport::ProjectFixture fixture;
    SourceGroupsManager* groups = fixture.project.GetSourceGroupsManager();

    const QString arrayPath = FuzzSupport::WriteInput(QStringLiteral("input.kvea"), data, size);
    if (arrayPath.isEmpty())
        return 0;
    if (const auto array = groups->AddSourceGroup(Trevalo::SourceGroupMainArray).objectCast<MainArrayController>())
    {
        QString reason;
        const bool read = array->ImportFromFile(arrayPath, reason);
        // A refusal is a sound outcome; only faults count.
        FuzzSupport::Report("read main array", AsResult(read, reason));
        if (read)
            FuzzSupport::Report("write main array",
                AsResult(array->ExportToFile(FuzzSupport::WorkPath(QStringLiteral("written.kvea")))));
    }

    const QString pointSourcePath = FuzzSupport::WriteInput(QStringLiteral("input.kvep"), data, size);
    if (pointSourcePath.isEmpty())
        return 0;
    if (const auto group = groups->AddSourceGroup(Trevalo::SourceGroupPointSource).objectCast<PointSourceGroup>())
    {
        const bool read = group->ImportFromFile(pointSourcePath);
        FuzzSupport::Report("read point-source group", AsResult(read));
        if (read)
            FuzzSupport::Report("write point-source group",
                AsResult(group->ExportToFile(FuzzSupport::WorkPath(QStringLiteral("written.kvep")))));
    }

    const QString subArrayPath = FuzzSupport::WriteInput(QStringLiteral("input.kvesa"), data, size);
    if (subArrayPath.isEmpty())
        return 0;
    if (const auto subArray = groups->AddSourceGroup(Trevalo::SourceGroupSubArray).objectCast<SubArray>())
    {
        const bool read = subArray->ImportFromFile(subArrayPath);
        FuzzSupport::Report("read SUB array", AsResult(read));
        if (read)
            FuzzSupport::Report("write SUB array",
                AsResult(subArray->ExportToFile(FuzzSupport::WorkPath(QStringLiteral("written.kvesa")))));
    }
    return 0;
}
