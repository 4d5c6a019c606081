#pragma once

#include "host/db/KyDbAll.h"

namespace ky::dxf {

// Puts an object read from a file into its place in the database under the handle the file
// gives it. Each call is the database's own add, with the handle when the database takes one.
template <class Table>
Qarn::ErrorStatus addTableRecord(Table& table, KyDbSymbolTableRecord* record, KyDbHandle handle, KyDbObjectId& id)
{
    if constexpr (requires { table.add(id, record, handle); }) {
        if (!handle.isNull())
            return table.add(id, record, handle);
    }
    return table.add(id, record);
}

template <class Block>
Qarn::ErrorStatus appendBlockEntity(Block& block, KyDbEntity* entity, KyDbHandle handle, KyDbObjectId& id)
{
    if constexpr (requires { block.appendKyDbEntity(id, entity, handle); }) {
        if (!handle.isNull())
            return block.appendKyDbEntity(id, entity, handle);
    }
    return block.appendKyDbEntity(id, entity);
}

template <class Reference>
Qarn::ErrorStatus appendReferenceAttribute(Reference& reference, KyDbAttribute* attribute, KyDbHandle handle,
                                           KyDbObjectId& id)
{
    if constexpr (requires { reference.appendAttribute(id, attribute, handle); }) {
        if (!handle.isNull())
            return reference.appendAttribute(id, attribute, handle);
    }
    return reference.appendAttribute(id, attribute);
}

inline Qarn::ErrorStatus addObject(KyDbDatabase& database, KyDbObject* object, KyDbHandle handle, KyDbObjectId& id)
{
    return handle.isNull() ? database.addKyDbObject(id, object) : database.addKyDbObject(id, object, handle);
}

} // namespace ky::dxf
