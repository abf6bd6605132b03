/** Short quotations that style previews are drawn on. */
export interface SampleQuote {
  quote: string;
  owner: string;
}

export const SAMPLE_QUOTES: readonly SampleQuote[] = Object.freeze([
  { quote: "Simplicity is prerequisite for reliability.", owner: "Edsger W. Dijkstra" },
  { quote: "The map is not the territory.", owner: "Alfred Korzybski" },
  { quote: "Well begun is half done.", owner: "Aristotle" },
  { quote: "What we know is a drop, what we don't know is an ocean.", owner: "Isaac Newton" },
  { quote: "Knowledge is of no value unless you put it into practice.", owner: "Anton Chekhov" },
  { quote: "The secret of getting ahead is getting started.", owner: "Mark Twain" },
  { quote: "Nothing in life is to be feared, it is only to be understood.", owner: "Marie Curie" },
  { quote: "It always seems impossible until it's done.", owner: "Nelson Mandela" },
  { quote: "Everything should be made as simple as possible, but not simpler.", owner: "Albert Einstein" },
  { quote: "Quality is not an act, it is a habit.", owner: "Will Durant" },
  { quote: "Less is more.", owner: "Ludwig Mies van der Rohe" },
  { quote: "The best way to predict the future is to invent it.", owner: "Alan Kay" },
  { quote: "I have not failed. I've just found ten thousand ways that won't work.", owner: "Thomas Edison" },
  { quote: "Design is not just what it looks like. Design is how it works.", owner: "Steve Jobs" },
  { quote: "Whatever you do, do it well.", owner: "Walt Disney" },
  { quote: "Tell me and I forget. Teach me and I remember. Involve me and I learn.", owner: "Benjamin Franklin" },
  { quote: "The only way to learn mathematics is to do mathematics.", owner: "Paul Halmos" },
  { quote: "A journey of a thousand miles begins with a single step.", owner: "Lao Tzu" },
  { quote: "We are what we repeatedly do.", owner: "Aristotle" },
  { quote: "Write what should not be forgotten.", owner: "Isabel Allende" },
  { quote: "The unexamined life is not worth living.", owner: "Socrates" },
  { quote: "Imagination is more important than knowledge.", owner: "Albert Einstein" },
  { quote: "Order and simplification are the first steps toward mastery.", owner: "Thomas Mann" },
  { quote: "Clarity is the counterbalance of profound thoughts.", owner: "Luc de Clapiers" },
  { quote: "Genius is one percent inspiration and ninety-nine percent perspiration.", owner: "Thomas Edison" },
]);
