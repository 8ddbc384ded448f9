#pragma once
// The first and last used slot of a table of records with an owner: where a seed
// puts a change so that the reader's check of used records looks at it.
#include <cstddef>

#include "world/WorldTypes.h"

template <typename Record, size_t N>
Record& FirstUsed(Record (&records)[N]) {
  for (Record& r : records)
    if (r.Owner != NoOwner) return r;
  return records[N - 1];
}

// Slot 0 is never used in the tables that have it; the last used one above it.
template <typename Record, size_t N>
Record& LastUsed(Record (&records)[N]) {
  for (size_t i = N; i-- > 1;)
    if (records[i].Owner != NoOwner) return records[i];
  return records[1];
}
