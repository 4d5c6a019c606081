/*
 * Gives each EmbeddedMText its own copy of the multiline text, so copies share nothing; setting
 * null leaves it empty.
 */
#include "host/db/KyDbAttribute.h"

namespace ky::db {

EmbeddedMText::EmbeddedMText(const EmbeddedMText& other) { set(other.get()); }

EmbeddedMText& EmbeddedMText::operator=(const EmbeddedMText& other) {
  if (this != &other) set(other.get());
  return *this;
}

EmbeddedMText::~EmbeddedMText() = default;

void EmbeddedMText::set(const KyDbMText* mtext) {
  m_mtext = mtext != nullptr ? std::make_unique<KyDbMText>(*mtext) : nullptr;
}

}  // namespace ky::db
