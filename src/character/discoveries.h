#pragma once

// The item and NPC lists lag behind the game. These add what only the client tables know.

namespace lumbrix {

/// Replaces the items of an earlier discovery, in `items` and in `DiscoveryItemsFile`. Throws
/// `FileError` when the file cannot be written; the items are in the list all the same.
void DiscoverItems();

/// Adds the dressed figures that no listed NPC shows, until the program ends.
void DiscoverNPCs();

} // namespace lumbrix
