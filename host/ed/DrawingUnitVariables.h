#pragma once

// The unit settings of the working drawing, as the unit system variables read and write them.

namespace ky::ed {

class UnitVariables {
 public:
  int lunits() const { return m_lunits; }
  int luprec() const { return m_luprec; }
  int aunits() const { return m_aunits; }
  int auprec() const { return m_auprec; }
  double angbase() const { return m_angbase; }
  int angdir() const { return m_angdir; }

  void setLunits(int value) { m_lunits = value; }
  void setLuprec(int value) { m_luprec = value; }
  void setAunits(int value) { m_aunits = value; }
  void setAuprec(int value) { m_auprec = value; }
  void setAngbase(double value) { m_angbase = value; }
  void setAngdir(int value) { m_angdir = value; }

 private:
  int m_lunits = 2;
  int m_luprec = 4;
  int m_aunits = 0;
  int m_auprec = 0;
  double m_angbase = 0.0;
  int m_angdir = 0;
};

UnitVariables& unitVariables();

}  // namespace ky::ed
