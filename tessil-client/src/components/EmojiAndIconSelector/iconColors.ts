/** The icon colours of the picker's colour row, in row order, with the one selected at start first. */
export const ICON_COLORS = [
  { key: "linearLightGrey", value: "#BFC2C8" },
  { key: "linearMediumGrey", value: "#98A2B3" },
  { key: "linearLavender", value: "#6369D2" },
  { key: "linearTeal", value: "#54B2CE" },
  { key: "linearMintGreen", value: "#65B581" },
  { key: "tessilGreen", value: "#13A734" },
  { key: "linearYellow", value: "#EBC109" },
  { key: "linearOrange", value: "#E79E4D" },
  { key: "linearLightPink", value: "#F1CAC2" },
  { key: "linearRed", value: "#DD635A" },
  { key: "eggshell", value: "#FCFAF6" },
  { key: "raveloLogoBlue", value: "#5978E8" },
] as const;

export type IconColorsType = (typeof ICON_COLORS)[number];
export type IconColorKey = IconColorsType["key"];
