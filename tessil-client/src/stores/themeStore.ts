/** The theme in force: canvas colour, default colours and sizes, presets and palette. */
import { proxy } from "valtio";
import { cNoteConfig } from "./constants";
import type { Style } from "./types";

export interface ThemeState {
  canvasBackgroundColor: string;
  defaultColor: string;
  defaultItemWidth: number;
  /** Px without unit. */
  fontSize: string;
  defaultLinkColor: string;
  defaultConnectionColor: string;
  styleObjects: Style[];
  defaultAreaStyleObject: Style;
  /** 20 slots; "empty" marks a free slot. */
  colorPalette: string[];
}

const hotkey = (digit: number): string[] => [`mod+alt+Digit${digit}`];

const stylePresets = (): Style[] => [
  {
    assignedHotkey: hotkey(1),
    border: { thickness: "_3", color: "#3050d6" },
    fontSize: 18,
    textAlignment: "center",
    indentation: "_0",
    customWidth: 204,
    overrideOptions: { affectAlignment: false, affectBorder: true, affectSize: false },
  },
  {
    assignedHotkey: hotkey(2),
    border: { isSquared: true, thickness: "_1", color: "#fff" },
    fontSize: 12,
    textAlignment: "left",
  },
  {
    assignedHotkey: hotkey(3),
    border: { thickness: "_1", color: "#3050d4", isSquared: true },
    fontSize: 12,
    textAlignment: "left",
    formattingOfTheEntireNote: { isItalic: true },
  },
  {
    assignedHotkey: hotkey(4),
    fontSize: 28,
    textColor: "#fff",
    formattingOfTheEntireNote: { isBold: true },
  },
  { assignedHotkey: hotkey(5), textColor: "#d73636", textAlignment: "left", indentation: "_0" },
  {
    assignedHotkey: hotkey(6),
    border: { thickness: "_2", color: "#fb9a12" },
    fontSize: 14,
    textAlignment: "center",
    indentation: "_0",
  },
  {
    assignedHotkey: hotkey(7),
    border: { thickness: "_2", color: "#d73636" },
    fontSize: 14,
    textAlignment: "center",
    indentation: "_0",
  },
  {
    assignedHotkey: hotkey(8),
    border: { thickness: "_2", isSquared: true },
    textColor: "#000000",
    fillColor: "#ffffff",
    indentation: "_0",
    formattingOfTheEntireNote: { isBold: true },
  },
  {
    assignedHotkey: hotkey(9),
    border: { thickness: "_2", color: "#d73636", hasDropShadow: true },
    customWidth: 179,
    textAlignment: "center",
    fontSize: 19,
    overrideOptions: { affectSize: false, affectTextColor: true },
  },
  {
    assignedHotkey: hotkey(0),
    overrideOptions: {
      affectBorder: true,
      affectFillColor: true,
      affectAlignment: true,
      affectSize: true,
      affectTextColor: true,
      affectFade: true,
      affectFormatting: true,
    },
  },
];

/** A fresh copy of the start values, so applying a theme never changes them. */
export const initialThemeState = (): ThemeState => ({
  canvasBackgroundColor: "#1E1D1D",
  defaultColor: "#ffffff",
  defaultItemWidth: cNoteConfig.WIDTH,
  fontSize: "16",
  defaultLinkColor: "#7091E6",
  defaultConnectionColor: "#FCE9D7",
  styleObjects: stylePresets(),
  defaultAreaStyleObject: { border: { thickness: "_2", color: "#ffffff" } },
  colorPalette: [
    "#D6455B",
    "#FC9A13",
    "#3150D5",
    "#181818",
    "#C4C4C4",
    "#FDFBF7",
    "#323333",
    "#8D46FD",
    "#FAEDCF",
    "#DBFAA5",
    "#ebd9fd",
    "#D73637",
    ...Array<string>(8).fill("empty"),
  ],
});

export const themeStore = proxy<ThemeState>(initialThemeState());
