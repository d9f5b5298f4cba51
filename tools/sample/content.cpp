#include "sample/content.h"

#include "sample/models/models.h"
#include "sample/places.h"

namespace lumbrix::sample {
namespace {

void AddEditions(Game& game)
{
    game.addFile(EditionFile, ToBytes("base"), Archive::Base);
    game.addFile(EditionFile, ToBytes("patch"), Archive::Patch);
    game.addFile(EditionFile, ToBytes("update"), Archive::Update);
}

void AddCreatureTypes(Game& game)
{
    const std::pair<CreatureType, const char*> types[] = {
        {Beast, "Beast"}, {Elemental, "Elemental"}, {Humanoid, "Humanoid"}};
    for (const auto& [id, name] : types)
        game.addRow(creaturetypedb,
                    {{CreatureTypeDB::ID, id}, {CreatureTypeDB::Name(), EveryLanguage{name}}});
}

} // namespace

void AddSampleContent(Game& game)
{
    AddEditions(game);
    AddCreatureTypes(game);
    AddModels(game);
    AddWaystation(game);
    AddHighlands(game);
}

} // namespace lumbrix::sample
