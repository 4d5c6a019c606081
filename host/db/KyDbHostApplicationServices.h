#pragma once

// The host's services to the database layer: the working database.

class KyDbDatabase;

class KyDbHostApplicationServices {
 public:
  KyDbDatabase* workingDatabase() const { return m_workingDatabase; }
  void setWorkingDatabase(KyDbDatabase* database) { m_workingDatabase = database; }

 private:
  KyDbDatabase* m_workingDatabase = nullptr;
};

KyDbHostApplicationServices* kydbHostApplicationServices();
