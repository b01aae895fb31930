/*
 * Turns point counts into text with comma-separated thousands, choosing the Format pattern by
 * size; only Level_Score_Text gives values below -999 a comma pattern.
 */
#include "screens/progress_texts.h"

#include "common/conventions.h"

std::string Level_Score_Text(std::int64_t points) {
  if (points < -999) return Format(points, "###\\,##0");
  if (points <= 999) return Format(points, "##0");
  if (points <= 999999) return Format(points, "###\\,###");
  return Format(points, "###\\,###\\,###");
}

std::string Score_Text(std::int64_t points) {
  if (points <= 999) return Format(points, "##0");
  if (points <= 999999) return Format(points, "###\\,###");
  return Format(points, "###\\,###\\,###");
}
