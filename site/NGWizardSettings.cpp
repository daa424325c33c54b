/*
 * Moves the wizard's options between the profile and NGParameters, turning stored integers into 0
 * or 1 flags on the way. Each load fills its own group of fields and leaves the others alone, and
 * the matching save writes the same keys back.
 */
#include "site/NGWizardSettings.h"

#include "platform/Profile.h"

namespace ob {

void NGWizardSettings::ResetParameters(NGParameters& params) {
  // Every field is cleared, the start file, root and file type included, so this has to run before
  // the loads, not after them.
  params = NGParameters{};
  params.MaxLevel = 1;
}

void NGWizardSettings::LoadBase(NGParameters& params) {
  const int level = GetProfileInt(kSection, "Level", 3);
  params.MaxLevel = level <= 0 ? 3 : level;
  params.CaseSensitive = GetProfileInt(kSection, "Case Sensitive", 1) ? 1 : 0;
}

void NGWizardSettings::SaveBase(const NGParameters& params) {
  WriteProfileInt(kSection, "Level", params.MaxLevel);
  WriteProfileInt(kSection, "Case Sensitive", params.CaseSensitive);
}

void NGWizardSettings::LoadItemText(NGParameters& params) {
  // The stored sense is the reverse of the field: 1 loads as 0, while 0 or 2 loads as 1.
  // SaveItemText turns it round again.
  params.LinkTextFirst = GetProfileInt(kSection, "Title", 1) == 1 ? 0 : 1;
  params.UseFileName = GetProfileInt(kSection, "Link", 1) == 1 ? 1 : 0;
  params.DefaultText = GetProfileString(kSection, "DefaultText", "Untitled");
  params.AddNumber = GetProfileInt(kSection, "Add Number", 0) ? 1 : 0;
  params.AddItemPosition = GetProfileInt(kSection, "Add Item Position", 0) ? 1 : 0;
}

void NGWizardSettings::SaveItemText(const NGParameters& params) {
  WriteProfileInt(kSection, "Title", params.LinkTextFirst ? 0 : 1);
  WriteProfileInt(kSection, "Link", params.UseFileName);
  WriteProfileString(kSection, "DefaultText", params.DefaultText);
  WriteProfileInt(kSection, "Add Number", params.AddNumber);
  WriteProfileInt(kSection, "Add Item Position", params.AddItemPosition);
}

std::string NGWizardSettings::LastFileType() { return GetProfileString(kSection, "FileTypes", ""); }
void NGWizardSettings::SaveLastFileType(const std::string& type) { WriteProfileString(kSection, "FileTypes", type); }

}  // namespace ob
