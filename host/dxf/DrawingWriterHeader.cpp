/*
 * Writes the variables of the HEADER section. With variables kept from a file, each goes out in
 * its old order and only the handle seed, text style and current layer are refreshed from the
 * database. A database without any gets a short fixed set instead.
 */
#include "host/dxf/DrawingWriter.h"

#include "host/dxf/GroupCode.h"

#include <algorithm>

namespace ky::dxf {

void DrawingWriter::writeHeader() {
  const std::vector<db::HeaderVariable>& variables = m_database.headerVariables();
  if (variables.empty()) {
    writeNewHeader();
    return;
  }
  for (const db::HeaderVariable& variable : variables) {
    if (!variable.name.empty()) m_tags->write(9, variable.name);
    // Values the database models are written over those of the expected group only.
    int code = variable.tags.size() == 1 ? variable.tags.front().code : -1;
    // A variable with no group or several has code -1, so it matches none of these branches and
    // goes out as it was read.
    if (variable.name == "$HANDSEED" && code == 5)
      m_tags->write(variable.tags.front().code, nextHandleText());
    else if (variable.name == "$TEXTSTYLE" && code == 7 && !m_database.textstyle().isNull())
      m_tags->write(variable.tags.front().code, keptOrNewName(variable.tags.front().value, m_database.textstyle()));
    else if (variable.name == "$CLAYER" && code == 8 && !m_database.clayer().isNull())
      m_tags->write(variable.tags.front().code, keptOrNewName(variable.tags.front().value, m_database.clayer()));
    else
      writeRaw(variable.tags);
  }
}

void DrawingWriter::writeNewHeader() {
  m_tags->write(9, "$ACADVER");
  m_tags->write(1, m_version);
  m_tags->write(9, "$DWGCODEPAGE");
  m_tags->write(3, "ANSI_1252");
  m_tags->write(9, "$HANDSEED");
  m_tags->write(5, nextHandleText());
  if (!m_database.textstyle().isNull()) {
    m_tags->write(9, "$TEXTSTYLE");
    m_tags->write(7, nameOf(m_database.textstyle()));
  }
  if (!m_database.clayer().isNull()) {
    m_tags->write(9, "$CLAYER");
    m_tags->write(8, nameOf(m_database.clayer()));
  }
}

// The kept spelling survives when it differs only in case or outer blanks: " standard " stays as
// it is for a style named "Standard", while "Notes" gives way to the new name.
std::string DrawingWriter::keptOrNewName(std::string_view kept, KyDbObjectId id) {
  std::string name = nameOf(id);
  return foldCase(toUtf16(trimBlanks(kept))) == foldCase(toUtf16(name)) ? std::string(kept) : name;
}

std::string DrawingWriter::nextHandleText() const {
  return formatHandle(std::max<std::uint64_t>(m_database.handseed().value(), m_nextHandle));
}

}  // namespace ky::dxf
