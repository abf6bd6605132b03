import { AnimatePresence, motion } from "motion/react";
import { useState, type ReactNode } from "react";
import { useUpdateEmptyMapOverlayDisplay } from "../../hooks/api/user";
import { Checkbox } from "../../ShadcnComponents/checkbox";
import "./EmptyMapOverlay.css";

const Em = ({ children }: { children: ReactNode }) => <em className="empty-map-hint-key">{children}</em>;
const B = ({ children }: { children: ReactNode }) => <b className="font-bold text-white">{children}</b>;

/**
 * The beginners' hints over an empty map. Unticking or ticking "never show" is sent to the
 * service at once, but the hints stay for the rest of the page's life: the stored choice
 * takes effect when the user record is next fetched.
 */
export function EmptyMapOverlay({ fontFamily = "Nunito" }: { fontFamily?: string }) {
  const [alsoOpen, setAlsoOpen] = useState(false);
  const [neverShow, setNeverShow] = useState(false);
  const { mutate } = useUpdateEmptyMapOverlayDisplay();

  const toggleNeverShow = () => {
    const ticked = !neverShow;
    setNeverShow(ticked);
    // Offline or with the session ended the write sends nothing; the tick stays as clicked.
    mutate({ showEmptyMapOverlay: !ticked }, { onError: () => {} });
  };

  return (
    <div className="empty-map-overlay" data-testid="empty-map-overlay">
      <div className="empty-map-card" style={{ fontFamily }}>
        <p>
          ✌️ <Em>double click anywhere</Em> to <B>create a note item</B> and start writing
        </p>
        <p>
          ↔ <Em>Space + Drag</Em> to <B>pan</B> (move around on the map)
        </p>
        <p>
          🔎 <Em>cmd or ctrl + Scroll</Em> to <B>zoom in/out</B>
        </p>
        <button type="button" className="empty-map-also" aria-expanded={alsoOpen} onClick={() => setAlsoOpen((open) => !open)}>
          also: <span aria-hidden>{alsoOpen ? "▾" : "▸"}</span>
        </button>
        <AnimatePresence initial={false}>
          {alsoOpen && (
            <motion.div
              key="also"
              className="empty-map-also-section"
              data-testid="empty-map-also"
              initial={{ height: 0, opacity: 0 }}
              animate={{ height: "auto", opacity: 1 }}
              exit={{ height: 0, opacity: 0 }}
              transition={{ duration: 0.5, ease: "easeInOut" }}
            >
              <p>
                <Em>drag items into other items</Em> to <B>connect ⛓️ them with lines</B>
              </p>
              <p>
                <Em>hold option or alt</Em> to <B>duplicate items</B> by <Em>dragging</Em> them
              </p>
              <p>
                <Em>hold cmd or ctrl</Em> to activate <B>insert mode 📥</B>
              </p>
              <p className="pl-6">
                <Em>then click anywhere</Em> to insert something special
              </p>
              <p className="pl-6">
                insert mode is <B>especially</B> useful for <B>dragging items into a stack of items</B> (instead of creating connection lines)
              </p>
            </motion.div>
          )}
        </AnimatePresence>
        <label className="flex items-center gap-2">
          <Checkbox checked={neverShow} onCheckedChange={toggleNeverShow} aria-label="never show this beginners cheatsheet again" />
          <B>never show this beginners cheatsheet again</B>
        </label>
      </div>
    </div>
  );
}
