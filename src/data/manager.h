#pragma once

// Resources that several owners share by file name.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace lumbrix {

class ManagedItem {
public:
    explicit ManagedItem(std::string fileName) : name(std::move(fileName)) {}
    ManagedItem(const ManagedItem&) = delete;
    ManagedItem& operator=(const ManagedItem&) = delete;
    virtual ~ManagedItem() = default;

    int refcount = 0;
    std::string name;
};

/// Hands out one id per name and counts its references. An item is destroyed with its last
/// reference, or with the manager; `deleteItem` runs only in the first case.
template <class Id>
class Manager {
public:
    Manager() = default;
    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;
    virtual ~Manager() = default;

    /// Adds a reference to the item of that name, loading it when it is new.
    virtual Id add(const std::string& name) = 0;

    /// Adds a reference to an item that is loaded.
    Id retain(Id id)
    {
        ++items.at(id)->refcount;
        return id;
    }

    /// Drops one reference.
    void release(Id id)
    {
        const auto found = items.find(id);
        if (found != items.end() && --found->second->refcount > 0)
            return;
        deleteItem(id);
        if (found == items.end())
            return;
        // The item dies once both maps are in order, since its destructor may release others.
        const auto entry = items.extract(found);
        if (const auto named = names.find(entry.mapped()->name);
            named != names.end() && named->second == id)
            names.erase(named);
    }

    void releaseByName(std::string_view name)
    {
        if (has(name))
            release(getId(name));
    }

    bool has(std::string_view name) const { return names.contains(name); }

    /// 0 for a name that is not loaded.
    Id getId(std::string_view name) const
    {
        const auto found = names.find(name);
        return found == names.end() ? Id{} : found->second;
    }

    /// The item, as the type that this manager's `add` creates; null for an unknown id.
    template <class Item = ManagedItem>
    Item* find(Id id) const
    {
        const auto found = items.find(id);
        return found == items.end() ? nullptr : static_cast<Item*>(found->second.get());
    }

    std::size_t size() const { return items.size(); }

protected:
    /// Registers a new item, with one reference.
    Id insert(const std::string& name, Id id, std::unique_ptr<ManagedItem> item)
    {
        item->name = name;
        names[name] = id;
        return insertUnlisted(id, std::move(item));
    }

    /// The same for an item that is not to be found by its name.
    Id insertUnlisted(Id id, std::unique_ptr<ManagedItem> item)
    {
        items[id] = std::move(item);
        return retain(id);
    }

    /// Calls `visit` with each `ManagedItem`, in the order of the ids.
    template <class Visit>
    void forEach(Visit&& visit) const
    {
        for (const auto& [id, item] : items)
            visit(*item);
    }

    /// Frees what the id itself stands for.
    virtual void deleteItem(Id) {}

private:
    std::map<std::string, Id, std::less<>> names;
    std::map<Id, std::unique_ptr<ManagedItem>> items;
};

/// A manager whose ids come from a counter.
class SimpleManager : public Manager<int> {
protected:
    int nextId = 0;
};

} // namespace lumbrix
