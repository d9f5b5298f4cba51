#pragma once

#include <vector>

namespace lumbrix {

class DBCFile;

std::vector<DBCFile*> AllTables();

/// Opens every client table from the archives, and the item and NPC lists from the working folder.
/// Each failure is logged; the result is false when a table that models need is among them.
bool InitDatabase();

/// Leaves every table and list as it is before `InitDatabase`.
void CloseDatabase();

} // namespace lumbrix
